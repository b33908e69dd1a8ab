# Shows that CheckLayers.cmake can fail: builds small source trees in WORK, each with one
# include against the order, and expects the check to refuse every one of them and to
# accept the same tree without it.
# Run: cmake -DCHECK=<repo>/cmake/CheckLayers.cmake -DWORK=<scratch dir> -P cmake/CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.20) # policies of a script run with -P

if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "pass -DCHECK=<CheckLayers.cmake> -DWORK=<scratch dir>")
endif()

# One file per line: "<path>|<the header it includes, or nothing>".
set(sound_tree
  "core/data/Database.h|core/domain/Venda.h"
  "core/domain/Venda.h|"
  "core/services/VendaService.h|core/data/Database.h"
  "ui/widgets/Card.h|"
  "ui/frame/Frame.h|ui/widgets/Card.h"
  "ui/screens/venda/TelaVenda.h|core/services/VendaService.h"
  "ui/screens/produtos/TelaProdutos.h|ui/frame/Frame.h"
  "ui/screens/Routes.cpp|ui/screens/venda/TelaVenda.h"
  "app/main.cpp|ui/screens/Routes.h")

# Each bad case adds one file to the sound tree.
set(bad_cases
  "core_up|core/domain/Preco.h|core/services/VendaService.h"
  "core_to_ui|core/services/Tela.h|ui/widgets/Card.h"
  "ui_to_app|ui/frame/Janela.h|app/main.h"
  "ui_up|ui/widgets/Botao.h|ui/frame/Frame.h"
  "screen_to_screen|ui/screens/produtos/Lista.cpp|ui/screens/venda/TelaVenda.h"
  "past_the_door|ui/screens/venda/Busca.cpp|core/repositories/ProdutoRepository.h"
  "unknown_folder|ui/helpers/Coisa.h|")

function(write_tree dir)
  file(REMOVE_RECURSE "${dir}")
  foreach(entry IN LISTS ARGN)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 path)
    list(GET fields 1 header)
    set(text "")
    if(header)
      set(text "#include \"${header}\"\n")
    endif()
    file(WRITE "${dir}/${path}" "${text}")
  endforeach()
endfunction()

function(run_check dir out)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${dir} -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

write_tree("${WORK}/sound" ${sound_tree})
run_check("${WORK}/sound" result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check refused a tree that follows the order")
endif()

foreach(case IN LISTS bad_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 path)
  list(GET fields 2 header)
  write_tree("${WORK}/${name}" ${sound_tree} "${path}|${header}")
  run_check("${WORK}/${name}" result)
  if(result EQUAL 0)
    message(FATAL_ERROR "the check let through ${path} -> ${header} (${name})")
  endif()
endforeach()
message(STATUS "the check refuses every bad tree")
