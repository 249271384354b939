include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" PROJECT_PACKS_RELOCATIONS)

# Code includes headers by their path in the tree ("platform/core/component.h"),
# but a target sees only its own folder and the folders of the targets it
# links: each folder is linked into include/<target>/ in the build tree, and
# that is the include root the target hands on. An include of a folder the
# target does not link is then not found. scripts/check-layers holds the
# rules for every folder; this keeps the compiler to them.
# project_include_folder(<target> <folder relative to the source root>)
function(project_include_folder target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The core headers nearly every file reads are compiled once per target:
# with the standard library under them they are most of a file's lines.
set(PROJECT_PRECOMPILED_HEADERS [["platform/core/properties.h"]] [["platform/core/component.h"]]
    [["platform/core/exceptions.h"]] <algorithm> <functional> <map> <memory> <string> <vector>)

# One library target per folder; its sources are the folder's .cpp files,
# less those whose path matches EXCLUDE. PUBLIC names the targets its headers
# include, PRIVATE those only its sources use.
# project_library(<target> [PUBLIC <targets...>] [PRIVATE <targets...>] [EXCLUDE <regex>])
function(project_library target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} SHARED ${sources})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  project_include_folder(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_precompile_headers(${target} PRIVATE ${PROJECT_PRECOMPILED_HEADERS})
endfunction()

# Every executable carries the embedded resources.
# project_executable(<target> SOURCES <files...> DEPS <targets...>)
function(project_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:resource_bundle>)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()

# The project's own libraries a target links, directly or through others.
function(project_library_closure out)
  set(closure)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST closure)
      continue()
    endif()
    get_target_property(imported ${lib} IMPORTED)
    get_target_property(type ${lib} TYPE)
    if(imported OR NOT type STREQUAL "SHARED_LIBRARY")
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# The system libraries a program links as archives, by their pkg-config
# names: the loader maps each shared library, relocates it and looks up
# symbols across all the others, about a tenth of a millisecond apiece at
# every start, and these with their own dependencies are ten. Xlib and its
# dependencies stay shared, as a bare Xlib program has them: Xlib loads the
# cursor library at run time, which would bring a second Xlib to the same
# display.
set(PROJECT_ARCHIVED_MODULES xext xcb-shm x11-xcb freetype2 fontconfig libpng)
# The link items those archives replace.
set(PROJECT_ARCHIVED_LINKS Xext xcb-shm X11-xcb PkgConfig::GFX_DEPS)

# The archives for PROJECT_ARCHIVED_MODULES and their dependencies, in one
# link group; empty when any of them has no archive here, and the program
# then links the shared libraries.
function(project_system_archives out)
  set(${out} "" PARENT_SCOPE)
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    return()
  endif()
  pkg_check_modules(PROJECT_ARCHIVED QUIET ${PROJECT_ARCHIVED_MODULES})
  pkg_check_modules(PROJECT_XLIB QUIET x11)
  if(NOT PROJECT_ARCHIVED_FOUND OR NOT PROJECT_XLIB_FOUND)
    return()
  endif()
  set(shared ${PROJECT_XLIB_STATIC_LIBRARIES} m pthread dl rt)
  set(archives)
  foreach(name ${PROJECT_ARCHIVED_STATIC_LIBRARIES})
    if(name IN_LIST shared)
      continue()
    endif()
    find_library(PROJECT_ARCHIVE_${name} NAMES lib${name}.a HINTS ${PROJECT_ARCHIVED_STATIC_LIBRARY_DIRS})
    if(NOT PROJECT_ARCHIVE_${name})
      return()
    endif()
    list(APPEND archives ${PROJECT_ARCHIVE_${name}})
  endforeach()
  list(REMOVE_DUPLICATES archives)
  set(${out} -Wl,--start-group ${archives} -Wl,--end-group PARENT_SCOPE)
endfunction()

# A program linked with the object files of the project's libraries rather
# than the shared libraries the tests load: loading and relocating a dozen
# libraries is a large part of a start-up. Object files, unlike an archive's
# members, are all kept, so classes that register themselves when their
# file is loaded stay registered. The libraries' other dependencies are
# linked as they are.
# project_static_executable(<target> SOURCES <files...> LIBS <project libraries...>)
function(project_static_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  project_library_closure(libs ${ARG_LIBS})
  set(objects)
  set(others)
  foreach(lib ${libs})
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(NOT deps)
      continue()
    endif()
    foreach(dep ${deps})
      if(NOT dep IN_LIST libs)
        list(APPEND others ${dep})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES others)
  project_system_archives(archives)
  if(archives)
    list(REMOVE_ITEM others ${PROJECT_ARCHIVED_LINKS})
  endif()
  add_executable(${target} ${ARG_SOURCES} ${objects} $<TARGET_OBJECTS:resource_bundle>)
  foreach(lib ${libs})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  # The archives first: the shared libraries after them (Xlib) resolve
  # what they call.
  target_link_libraries(${target} PRIVATE ${archives} ${others})
  # The C++ runtime linked in: the loader then neither maps it nor looks up
  # the thousands of its symbols the program calls. The tens of thousands
  # of pointers in its tables (classes, vtables, property lists) are
  # relocated at every start; packed, the loader reads a few hundred words
  # for them instead of a record each. The program stays position-
  # independent, so its address stays random.
  # A linker (or C library) without packed relocations links them as
  # records.
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  if(PROJECT_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  add_dependencies(${target} ${libs})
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
  project_executable(${name} SOURCES ${sources} DEPS ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # The test framework is about 130,000 lines in every test file.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${PROJECT_PRECOMPILED_HEADERS})
  # Under the sanitizers the tests' own code is compiled unoptimised: the
  # optimiser on the test framework's macros is about half of a test file's
  # compile time, and the libraries under test keep the build's level.
  if(ORGCHART_SANITIZE)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${folder};${ARG_LABELS}" ENVIRONMENT "ORGCHART_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()
