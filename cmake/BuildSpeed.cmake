# How the build is made fast. Nothing here changes what our code does; it only
# changes how long the build takes, which bounds CI on a two-core machine.

# ccache (when installed) keys objects by paths relative to the checkout, so a
# fresh clone in another folder reuses the objects of an earlier build on the
# same machine; the sloppiness lets it cache the compiles that use a
# precompiled header.
find_program(PICTOVA_CCACHE ccache)
if(PICTOVA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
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
# of a target include, parsed once per target instead of once per file.
option(PICTOVA_PCH "Precompile the headers most files include" ON)
set(PICTOVA_PCH_STANDARD <algorithm> <functional> <map> <memory> <optional> <string>
    <string_view> <utility> <variant> <vector>)
set(PICTOVA_PCH_QT <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QMenu> <QObject>
    <QPainter> <QPointer> <QPushButton> <QString> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(PICTOVA_PCH_TEST <gtest/gtest.h>)
set(PICTOVA_PCH_QT_TEST <QTest>)
# A header costs about two files' compile time to precompile, so targets of a
# few files go without.
#   pictova_precompile_headers(target LISTS...)   e.g. STANDARD QT TEST
function(pictova_precompile_headers target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(NOT PICTOVA_PCH OR count LESS 6)
    return()
  endif()
  set(headers)
  foreach(list ${ARGN})
    list(APPEND headers ${PICTOVA_PCH_${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Test code is light and its work happens in our libraries, which keep their
# full optimisation; compiled for debugging with line tables only, it builds
# in half the time.
function(pictova_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og -g1>)
endfunction()
