# One library target per folder; its sources are the folder's .cpp files,
# less those whose path matches EXCLUDE.
# project_library(<target> DEPS <targets...> [LIBS <external libs...>] [EXCLUDE <regex>])
function(project_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} SHARED ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
endfunction()

# Every executable carries the embedded resources.
# project_executable(<target> SOURCES <files...> DEPS <targets...>)
function(project_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:resource_bundle>)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# One GoogleTest program per test folder; every test in it is a ctest test.
# project_test(<folder> DEPS <targets...> [LABELS <labels...>])
function(project_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  project_executable(${name} SOURCES ${sources} DEPS ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${folder};${ARG_LABELS}" ENVIRONMENT "ORGCHART_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()
