# One static library per folder: every .cpp/.h directly in the folder belongs to it.
function(aplic_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# A Qt Test executable from one source file, linked to the project's libraries (never recompiling src/).
# Widget tests run with the offscreen platform.
function(aplic_add_test source)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;FIXTURES" ${ARGN})
  get_filename_component(_name ${source} NAME_WE)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  set(_target "${_prefix}_${_name}")
  add_executable(${_target} ${source})
  target_link_libraries(${_target} PRIVATE ${A_LIBS} Qt6::Test)
  target_compile_definitions(${_target} PRIVATE
    APLIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}" APLIC_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    APLIC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Qt Test defines each test target's build and source folder, and QTEST_MAIN writes the build folder
  # into the test's object, so that ccache could never reuse a compiled test in a clone in another folder.
  # Only QFINDTESTDATA reads them, and no test uses it: they are dropped.
  target_compile_options(${_target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  add_test(NAME ${_target} COMMAND ${_target})
  set_tests_properties(${_target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  if(A_LABELS)
    set_tests_properties(${_target} PROPERTIES LABELS "${A_LABELS}")
  endif()
  if(A_FIXTURES)
    # The database tests are the slow ones: a fresh build (no timings of a previous run yet) starts them
    # first, so that the short ones fill the gaps instead of one long test running alone at the end.
    set_tests_properties(${_target} PROPERTIES FIXTURES_REQUIRED "${A_FIXTURES}" COST 10)
  endif()
endfunction()

# Every tst_*.cpp in the calling folder becomes a test linked to LIBS.
function(aplic_add_tests)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;FIXTURES" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    aplic_add_test(${_t} LIBS ${A_LIBS} LABELS ${A_LABELS} FIXTURES ${A_FIXTURES})
  endforeach()
endfunction()
