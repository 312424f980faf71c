# Included by every stand-in folder's CMakeLists.txt.
#
#   vx_standin(Name SOURCES ... [CP932] [LIBS ...])
#     a DLL Name.dll in the program folder, exporting the names listed in
#     Name.def (beside the CMakeLists.txt) undecorated on both targets, linked
#     with the shared stand-in code (call log, PDF file writer).
# Variables are per folder: set on every inclusion, before the guard.
set(VX_STANDIN_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})
include_guard(GLOBAL)

if(NOT TARGET vxstandin)
  add_library(vxstandin STATIC
    ${VX_STANDIN_COMMON_DIR}/StandinLog.cpp
    ${VX_STANDIN_COMMON_DIR}/PdfFileWriter.cpp)
  vx_defaults(vxstandin)
  target_include_directories(vxstandin PUBLIC ${VX_STANDIN_COMMON_DIR})
endif()

function(vx_standin name)
  cmake_parse_arguments(S "CP932" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${S_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.def)
  vx_defaults(${name})
  if(S_CP932)
    vx_cp932(${name})
  endif()
  target_link_libraries(${name} PRIVATE vxstandin ${S_LIBS})
  # The .def names the plain names; stdcall fix-up binds them to the 32-bit
  # decorated symbols (Name@N) without a warning per export, and kill-at keeps
  # the decorated forms out of the export table.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${name} PRIVATE -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  endif()
endfunction()
