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
  add_test(NAME ${_target} COMMAND ${_target})
  set_tests_properties(${_target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  if(A_LABELS)
    set_tests_properties(${_target} PROPERTIES LABELS "${A_LABELS}")
  endif()
  if(A_FIXTURES)
    set_tests_properties(${_target} PROPERTIES FIXTURES_REQUIRED "${A_FIXTURES}")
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
