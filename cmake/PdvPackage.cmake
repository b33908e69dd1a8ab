# The Debian package (scripts/package.sh): both programs, the desktop entry and the icons;
# the libraries' packages are worked out by dpkg-shlibdeps from what the programs link.
install(TARGETS pdv pdvctl RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/br.com.lumivend.pdv.desktop DESTINATION share/applications)
# The license (GNU GPL version 3 or later) where Debian keeps each package's.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/pdv RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pdv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "lumivend")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PDV - lumivend: ponto de venda para a loja")
set(CPACK_PACKAGE_DESCRIPTION "Vendas com leitor de código de barras, promoções, descontos e fidelidade, pagamento dividido, comprovante na impressora térmica, caixa, produtos, clientes, usuários, relatórios e cópia diária do banco. Funciona sem internet.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pdv)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "lumivend <suporte@lumivend.com.br>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed at run time: the window's platform plugin, the time zones of
# the shop's local days and the Portuguese texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, tzdata, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
include(CPack)
