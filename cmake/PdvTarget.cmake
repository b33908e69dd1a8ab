# Shared compile settings for every target of the project.
function(pdv_configure_target target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(PDV_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wold-style-cast)
    if(PDV_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Collects the sources of a folder tree, leaving out the other platforms' files:
# files under a "win" folder build only on Windows, under "unix" only elsewhere.
# Only the path below `dir` counts: a checkout may itself sit in a folder named win/.
function(pdv_collect_sources out_var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp" "${dir}/*.h")
  if(WIN32)
    list(FILTER found EXCLUDE REGEX "(^|/)unix/")
  else()
    list(FILTER found EXCLUDE REGEX "(^|/)win/")
  endif()
  list(TRANSFORM found PREPEND "${dir}/")
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
