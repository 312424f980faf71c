# Helpers shared by every folder's CMakeLists.txt.
#
#   vx_defaults(target)            warnings, C++17, static runtime
#   vx_cp932(target)               narrow literals as code page 932 bytes (ANSI programs)
#   vx_wide(target)                UNICODE build (recorder, capture filters)
#   vx_main_sources(files...)      adds sources to vxmain, the main program's code
#                                  that Vextrum.exe and the tests link
#   vx_main_resources(files...)    adds .rc files linked into Vextrum.exe (and into
#                                  tests that ask for MAIN_RESOURCES)
#   vx_test(name SOURCES ... [LIBS ...] [CP932] [WIDE] [MAIN_RESOURCES])
#                                  a GoogleTest executable, run by ctest under Wine
#                                  in a session of its own (VX_TEST_SESSION)
#   VX_TEST_SESSION                put before a script test's command: the test
#                                  runs with a display, a Wine prefix and a
#                                  program folder of its own (cmake/test-session.sh),
#                                  so that tests run side by side; what a test
#                                  leaves in its program folder is kept in
#                                  VX_TEST_RUNS/<test name>/bin
#   vx_data_files(dest files...)   copies data files into the program folder

set(VX_TEST_SESSION ${CMAKE_SOURCE_DIR}/cmake/test-session.sh ${CMAKE_BINARY_DIR})
set(VX_TEST_RUNS ${CMAKE_BINARY_DIR}/test-runs)

function(vx_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    $<$<BOOL:${VX_WERROR}>:-Werror>)
  # A unity build compiles several sources as one: a class of one source
  # that uses another source's file-local type is fine there.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_compile_features(${target} PRIVATE cxx_std_17)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

function(vx_cp932 target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8 -fexec-charset=CP932>)
endfunction()

function(vx_wide target)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE)
endfunction()

function(vx_main_sources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY VX_MAIN_SOURCES "${abs}")
  endforeach()
endfunction()

function(vx_main_resources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY VX_MAIN_RESOURCES "${abs}")
  endforeach()
endfunction()

# One precompiled header (the test framework, the system headers and, for
# tests of the main program's code, the framework layer) per set of compile
# options, shared by every test of that set.
function(vx_test_pch name cp932 wide libs)
  set(variant "")
  if(cp932)
    string(APPEND variant "_cp932")
  endif()
  if(wide)
    string(APPEND variant "_wide")
  endif()
  set(framework OFF)
  if("vxmain" IN_LIST libs OR "vxframework" IN_LIST libs)
    set(framework ON)
    string(APPEND variant "_fw")
  endif()
  set(host vx_test_pch${variant})
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestPchHost.cpp)
    vx_defaults(${host})
    target_compile_options(${host} PRIVATE -O0)
    target_include_directories(${host} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_link_libraries(${host} PRIVATE GTest::gmock GTest::gtest)
    set(headers <gtest/gtest.h> <gmock/gmock.h> <windows.h>)
    if(framework)
      target_include_directories(${host} PRIVATE ${VX_MAIN_INCLUDES})
      list(APPEND headers ${CMAKE_SOURCE_DIR}/framework/VxFramework.h)
    endif()
    if(cp932)
      vx_cp932(${host})
    endif()
    if(wide)
      vx_wide(${host})
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${host})
endfunction()

function(vx_test name)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "CP932;WIDE;MAIN_RESOURCES;NO_GTEST_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vx_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  # Every test program keeps the edition's data files beside it as they were
  # (tests/support/ProgramFolderGuard.cpp), compiled once for all of them.
  if(NOT TARGET vx_program_folder_guard)
    add_library(vx_program_folder_guard OBJECT ${CMAKE_SOURCE_DIR}/tests/support/ProgramFolderGuard.cpp)
    vx_defaults(vx_program_folder_guard)
    set_target_properties(vx_program_folder_guard PROPERTIES UNITY_BUILD OFF)
  endif()
  add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:vx_program_folder_guard>)
  vx_defaults(${name})
  # Test code itself is built without optimisation and on a shared
  # precompiled header: compiling the test framework's templates dominated
  # the build. The code under test keeps its own optimisation.
  target_compile_options(${name} PRIVATE -O0)
  vx_test_pch(${name} "${T_CP932}" "${T_WIDE}" "${T_LIBS}")
  # Test-support headers every folder's tests share (role fakes, drivers that answer the
  # test's own windows, temporary folders) live in tests/support.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(T_CP932)
    vx_cp932(${name})
  endif()
  if(T_WIDE)
    vx_wide(${name})
  endif()
  if(T_MAIN_RESOURCES)
    # Resources are added at the end of configuration, once every folder named its .rc files.
    set_property(GLOBAL APPEND PROPERTY VX_MAIN_RESOURCE_USERS ${name})
  endif()
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  # ctest puts the target's emulator before its path: the test's own
  # session, then Wine.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${VX_TEST_SESSION};${name};${CMAKE_SOURCE_DIR}/cmake/wine-run.sh")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
endfunction()

function(vx_data_files dest)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(fname "${f}" NAME)
    set(out "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dest}/${fname}")
    # Copied while configuring (and again whenever the file changes): a
    # custom command's output would be seen only by targets of its own folder.
    configure_file("${abs}" "${out}" COPYONLY)
    set_property(GLOBAL APPEND PROPERTY VX_DATA_OUTPUTS "${out}")
    # Data of the tests stays out of the product's folder.
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/(tests|bench|fuzz)(/|$)")
      set_property(GLOBAL APPEND PROPERTY VX_PRODUCT_DATA "${dest}/${fname}")
    endif()
  endforeach()
endfunction()

# The programs and libraries of the product among the targets of dir and its
# subfolders: executables and DLLs outside the tests', benchmarks' and build
# tools' folders.
function(vx_product_targets dir out)
  set(found ${${out}})
  if(NOT dir MATCHES "/(tests|bench|fuzz|gen)(/|$)")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        list(APPEND found ${t})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vx_product_targets(${sub} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
