# How the build is made fast. Nothing here changes what our code does; it only
# changes how long the build takes, which bounds CI on a two-core machine.

# ccache (when installed) keys objects by paths relative to the checkout, so a
# fresh clone in another folder reuses the objects of an earlier build on the
# same machine; the sloppiness lets it cache the compiles that use a
# precompiled header. Qt Test puts each test program's folders on its command
# line for macros that our tests never use (QFINDTESTDATA, QTEST_MAIN), so
# the cache leaves them out of the key.
find_program(PICTOVA_CCACHE ccache)
if(PICTOVA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
      ${PICTOVA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# A parallel linker where one is installed: the test programs link in a fifth
# of GNU ld's time.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" PICTOVA_HAS_LINKER_${linker})
  if(PICTOVA_HAS_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# Debug information stays beside each object instead of passing through the
# linker. An optimised build keeps line tables only: enough for backtraces and
# sanitizer reports, and a quarter less compile time than full information.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1> $<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)

# Precompiled headers: the Qt, GoogleTest and standard headers that most files
# of a target include, parsed once per kind of target instead of once per file.
# Every target of a kind reuses one header made by a small host target of its
# own (each header is 90 to 200 MB on disk, and CI's disk is small). GCC takes
# a precompiled header only where every macro defined when it was made is
# defined alike, so the host links just the libraries that every target of
# its kind links; QtTest, whose headers test which Qt modules a program
# links, stays out of the list.
option(PICTOVA_PCH "Precompile the headers most files include" ON)
# Threads' -pthread defines _REENTRANT, which some targets get from their
# libraries and some don't; every target compiles with it so that they agree.
add_compile_options(-pthread)
set(PICTOVA_PCH_STANDARD <algorithm> <functional> <map> <memory> <optional> <string>
    <string_view> <utility> <variant> <vector>)
set(PICTOVA_PCH_QT <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QObject>
    <QPainter> <QPointer> <QPushButton> <QString> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(PICTOVA_PCH_TEST <gtest/gtest.h>)
#   pictova_precompile_headers(target kind)
# kind: ui_library, test (GoogleTest), qt_test (GoogleTest and Qt Widgets) or
# gallery (Qt Widgets, compiled as test code).
function(pictova_precompile_headers target kind)
  if(NOT PICTOVA_PCH)
    return()
  endif()
  set(host pictova_precompiled_${kind})
  if(NOT TARGET ${host})
    if(kind STREQUAL "ui_library")
      set(lists STANDARD QT)
      set(libraries Qt6::Widgets)
    elseif(kind STREQUAL "test")
      set(lists STANDARD TEST)
      set(libraries GTest::gtest)
    elseif(kind STREQUAL "qt_test")
      set(lists STANDARD TEST QT)
      set(libraries GTest::gtest Qt6::Widgets)
    elseif(kind STREQUAL "gallery")
      set(lists STANDARD QT)
      set(libraries Qt6::Widgets)
    else()
      message(FATAL_ERROR "No precompiled header kind ${kind}")
    endif()
    set(headers)
    foreach(list ${lists})
      list(APPEND headers ${PICTOVA_PCH_${list}})
    endforeach()
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaderHost.cpp)
    target_link_libraries(${host} PRIVATE ${libraries})
    target_precompile_headers(${host} PRIVATE ${headers})
    if(NOT kind STREQUAL "ui_library")
      pictova_test_code(${host})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# Test code is light and its work happens in our libraries, which keep their
# full optimisation; compiled for debugging with line tables only, it builds
# in half the time.
function(pictova_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og -g1>)
endfunction()

# A test program's files are compiled in batches of eight, one translation
# unit each: most of a test file's compile time goes to the headers and
# templates that every test file shares, so a batch builds in about a third of
# the time of its files apart. The batches include their files by paths
# relative to tests/ (CMake's own unity build writes absolute ones), so the
# compiler cache still shares them between checkouts. A file that includes
# its own moc output stays alone, since AUTOMOC reads only compiled sources.
function(pictova_test_batches target)
  get_target_property(sources ${target} SOURCES)
  set(batched)
  foreach(source ${sources})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
    if(source MATCHES "\\.cpp$" AND NOT relative MATCHES "^\\.\\.")
      file(STRINGS ${source} own_moc REGEX "#include \".*\\.moc\"")
      if(NOT own_moc)
        list(APPEND batched ${source})
      endif()
    endif()
  endforeach()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  set(batch_files)
  list(LENGTH batched count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST batched ${first} 8 batch)
    set(content "")
    foreach(source ${batch})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/from${first}.cpp)
    file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}")
    list(APPEND batch_files ${batch_file})
    math(EXPR first "${first} + 8")
  endwhile()
  target_sources(${target} PRIVATE ${batch_files})
  # Every file of a batch is an included one, where GCC warns of fixtures in
  # an anonymous namespace as it would of such types in a header.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
