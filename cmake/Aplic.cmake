# One static library per folder: every .cpp/.h directly in the folder belongs to it.
function(aplic_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# The ctest entry of one test: the program's build folder and the project's folders as definitions of the
# target, the test properties shared by every test.
function(_aplic_teste_ctest name target)
  cmake_parse_arguments(A "" "" "LABELS;FIXTURES;COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${A_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
  if(A_FIXTURES)
    # The database tests are the slow ones: a fresh build (no timings of a previous run yet) starts them
    # first, so that the short ones fill the gaps instead of one long test running alone at the end.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${A_FIXTURES}" COST 10)
  endif()
endfunction()

# Compile settings of a test executable: the project's libraries, Qt Test, and the project's folders.
function(_aplic_teste_alvo target)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  target_link_libraries(${target} PRIVATE ${A_LIBS} Qt6::Test)
  target_compile_definitions(${target} PRIVATE
    APLIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}" APLIC_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    APLIC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Qt Test defines each test target's build and source folder, and QTEST_MAIN writes the build folder
  # into the test's object, so that ccache could never reuse a compiled test in a clone in another folder.
  # Only QFINDTESTDATA reads them, and no test uses it: they are dropped.
  target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# The name of a test: the test folder's path below tests/ with "_" for "/", then the file's name.
function(_aplic_teste_nome source var)
  get_filename_component(_name ${source} NAME_WE)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  set(${var} "${_prefix}_${_name}" PARENT_SCOPE)
endfunction()

# A Qt Test executable from one source file, linked to the project's libraries (never recompiling src/).
# Widget tests run with the offscreen platform.
function(aplic_add_test source)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;FIXTURES" ${ARGN})
  _aplic_teste_nome(${source} _target)
  add_executable(${_target} ${source})
  _aplic_teste_alvo(${_target} LIBS ${A_LIBS})
  _aplic_teste_ctest(${_target} ${_target} LABELS ${A_LABELS} FIXTURES ${A_FIXTURES} COMMAND ${_target})
endfunction()

# Every tst_*.cpp in the calling folder becomes a test linked to LIBS. The files that end in QTEST_MAIN (or
# QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN) and keep their test class and helpers in an anonymous namespace
# share one executable per folder, <folder>_testes: one moc step and one link for the folder instead of one
# per file. Each file still is its own ctest test, of the same name as before, running only that file's
# test class in a process of its own (tests/support/ExecutorTestes.cpp), and a build target of that name
# builds the folder's executable. A file with its own main(), or without an anonymous namespace, keeps an
# executable of its own.
function(aplic_add_tests)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;FIXTURES" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _exe "${_rel}_testes")
  set(_juntos)
  foreach(_t ${_tests})
    file(STRINGS ${_t} _main REGEX "^QTEST_[A-Z_]*MAIN\\(")
    file(STRINGS ${_t} _anonimo REGEX "^namespace( {)?$")
    if(_main AND _anonimo)
      list(APPEND _juntos ${_t})
    else()
      aplic_add_test(${_t} LIBS ${A_LIBS} LABELS ${A_LABELS} FIXTURES ${A_FIXTURES})
    endif()
  endforeach()
  if(NOT _juntos)
    return()
  endif()
  add_executable(${_exe} ${_juntos})
  _aplic_teste_alvo(${_exe} LIBS ${A_LIBS} aplic_executor_testes)
  # Each file's QTEST_MAIN registers its class instead of defining main() (tests/support/TestesDaPasta.h).
  # Only the test files include it: the executable's other sources (moc's) need no Qt Test.
  set_property(SOURCE ${_juntos} APPEND PROPERTY COMPILE_OPTIONS -include TestesDaPasta.h)
  foreach(_t ${_juntos})
    _aplic_teste_nome(${_t} _nome)
    get_filename_component(_arquivo ${_t} NAME_WE)
    _aplic_teste_ctest(${_nome} ${_exe} LABELS ${A_LABELS} FIXTURES ${A_FIXTURES}
                       COMMAND ${_exe} ${_nome} ${_arquivo})
    add_custom_target(${_nome})
    add_dependencies(${_nome} ${_exe})
  endforeach()
endfunction()
