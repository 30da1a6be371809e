# One static library per folder: every .cpp/.h directly in the folder belongs to it.
function(aplic_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  aplic_pch(${name} FALSE ${A_LIBS})
  aplic_unity(${name} FALSE)
endfunction()

# Unity builds: a library's or a folder test executable's sources are compiled a batch at a time, each
# batch as one file that includes them. Each file of a folder then no longer parses the same headers and
# emits the same inline Qt code again, which was most of its compile time (the annex library: 57 s file by
# file, 18 s as one batch). Files of one target therefore must not reuse a name in their anonymous
# namespaces, nor bring in a namespace by `using` that makes another file's name ambiguous.
# -DAPLIC_UNITY=OFF compiles file by file; -DAPLIC_UNITY_TESTES=OFF only the test executables.
option(APLIC_UNITY "Compile each library and folder test executable in batches of files" ON)
option(APLIC_UNITY_TESTES "Compile the folder test executables in batches too (with APLIC_UNITY)" ON)
set(APLIC_UNITY_LOTE 16 CACHE STRING "Files per batch of a unity build")
function(aplic_unity target tests)
  if(APLIC_UNITY AND (APLIC_UNITY_TESTES OR NOT tests))
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${APLIC_UNITY_LOTE})
  endif()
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
  _aplic_teste_otimizacao(${target})
endfunction()

# A test's own code (its cases, tables and fixtures) is compiled without optimization: the optimizer is
# about half of a test file's compile time and buys nothing there, as the code under test is the libraries',
# which keep the build type's flags. -DAPLIC_TESTES_OTIMIZADOS=ON compiles the tests like the libraries.
option(APLIC_TESTES_OTIMIZADOS "Compile the tests' own code with the build type's optimization" OFF)
function(_aplic_teste_otimizacao target)
  if(NOT APLIC_TESTES_OTIMIZADOS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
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
  # The precompiled set of the folder executables includes it; without precompiled headers every source of
  # the executable does (an option of single files would keep them out of the unity batches).
  if(APLIC_PCH)
    aplic_pch(${_exe} TRUE ${A_LIBS})
  else()
    target_compile_options(${_exe} PRIVATE -include TestesDaPasta.h)
  endif()
  aplic_unity(${_exe} TRUE)
  foreach(_t ${_juntos})
    _aplic_teste_nome(${_t} _nome)
    get_filename_component(_arquivo ${_t} NAME_WE)
    _aplic_teste_ctest(${_nome} ${_exe} LABELS ${A_LABELS} FIXTURES ${A_FIXTURES}
                       COMMAND ${_exe} ${_nome} ${_arquivo})
    add_custom_target(${_nome})
    add_dependencies(${_nome} ${_exe})
  endforeach()
endfunction()

# Precompiled headers. Most of a file's compile time is the Qt headers it includes; each kind of target
# shares one precompiled set of them (cmake/pch/<kind>.h), built once by a small object library of its
# own and reused by every library or folder test executable of that kind: Nucleo (Core, Sql), Telas (and
# Widgets), Testes and TestesTelas (and Qt Test with the folder executables' registration header). The
# sets are only ever added in front of a file: a file still includes what it uses, and builds the same
# without them (-DAPLIC_PCH=OFF). The few executables of one file each (programs, tools, the tests named
# one by one) are left without: a set costs more to build than they would save.
option(APLIC_PCH "Precompile the Qt headers most files include" ON)
function(_aplic_pch_conjunto kind)
  set(_alvo aplic_pch_${kind})
  if(TARGET ${_alvo})
    return()
  endif()
  add_library(${_alvo} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Vazio.cpp)
  set(_qt Qt6::Core Qt6::Sql)
  if(kind MATCHES "Telas")
    list(APPEND _qt Qt6::Widgets)
  endif()
  if(kind STREQUAL "TestesTelas")
    # Qt Test's header adds its helpers for each of Gui, Widgets and Network that the compilation defines,
    # so the set and its tests must agree on them: the screen tests all link Network (aplic_pch).
    list(APPEND _qt Qt6::Network)
  endif()
  if(kind MATCHES "^Testes")
    list(APPEND _qt Qt6::Test)
  endif()
  target_link_libraries(${_alvo} PRIVATE ${_qt})
  if(kind MATCHES "^Testes")
    target_include_directories(${_alvo} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    # As the tests themselves (_aplic_teste_alvo): Qt Test's header reads these.
    target_compile_options(${_alvo} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    # and are compiled as they are (a set is only used by compilations with the same optimization).
    _aplic_teste_otimizacao(${_alvo})
  endif()
  set_target_properties(${_alvo} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${_alvo} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
endfunction()

# The kind of a target from the libraries it links: a screen library or Qt Widgets make it a screen's.
function(aplic_pch target tests)
  if(NOT APLIC_PCH)
    return()
  endif()
  set(_kind Nucleo)
  foreach(_lib ${ARGN})
    if(_lib STREQUAL "Qt6::Widgets" OR _lib MATCHES "_ui$")
      set(_kind Telas)
    endif()
  endforeach()
  if(tests)
    set(_kind "Testes${_kind}")
    string(REPLACE "TestesNucleo" "Testes" _kind "${_kind}")
  endif()
  _aplic_pch_conjunto(${_kind})
  if(_kind STREQUAL "TestesTelas")
    target_link_libraries(${target} PRIVATE Qt6::Network)
  endif()
  target_precompile_headers(${target} REUSE_FROM aplic_pch_${_kind})
endfunction()
