# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
#
# Runs the layer check on small source trees, one per case: an include that points upward must fail it
# and be named in the message, one that points down or outside the project must pass.

cmake_minimum_required(VERSION 3.25)

# file | the line written into it | "fail" or "pass" | what the message must name
set(cases
  "dao/Engine.h|#include \"logbook/Book.h\"|fail|dao/Engine.h includes logbook/Book.h"
  "dao/Engine.cpp|#include <analysis/Figures.h>|fail|dao/Engine.cpp includes analysis/Figures.h"
  "dao/Engine.cpp|  #  include \"platform/Window.h\"|fail|dao/ may use only dao/"
  "logbook/Book.h|#include \"analysis/Figures.h\"|fail|logbook/ may use only logbook/, dao/"
  "logbook/Book.cpp|#include \"../analysis/Figures.h\"|fail|logbook/Book.cpp includes ../analysis/Figures.h"
  "logbook/Book.h|#include \"dao/Engine.h\"|pass|"
  "analysis/Figures.h|#include \"logbook/Book.h\"|pass|"
  "analysis/Figures.cpp|#include \"dao/Engine.h\"|pass|"
  "dao/Engine.cpp|#include <SQLiteCpp/Database.h>|pass|"
  "logbook/Book.cpp|#include \"backup/Care.h\"|fail|logbook/ may use only logbook/, dao/"
  "analysis/Figures.cpp|#include \"formats/Writer.h\"|fail|analysis/ may use only analysis/, dao/, logbook/"
  "backup/Care.h|#include \"formats/Writer.h\"|fail|backup/ may use only backup/, dao/, logbook/, analysis/"
  "analysis/Figures.cpp|#include \"backup/Care.h\"|fail|analysis/Figures.cpp includes backup/Care.h"
  "backup/Care.cpp|#include \"analysis/Figures.h\"|pass|"
  "formats/Writer.cpp|#include \"backup/Care.h\"|fail|formats/ may use only formats/, dao/, logbook/, analysis/"
  "formats/Writer.h|#include \"report/Page.h\"|fail|formats/Writer.h includes report/Page.h"
  "report/Page.cpp|#include \"platform/Window.h\"|fail|report/ may use only report/"
  "backup/Care.cpp|#include \"logbook/Book.h\"|pass|"
  "formats/Writer.cpp|#include \"analysis/Figures.h\"|pass|"
  "formats/Writer.cpp|#include \"logbook/Book.h\"|pass|"
  "report/Page.cpp|#include \"formats/Writer.h\"|pass|"
  "dao/Engine.h|// #include \"logbook/Book.h\" once the book exists|pass|"
)

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  list(LENGTH parts count)
  set(named "")
  if(count GREATER 3)
    list(GET parts 3 named)
  endif()

  math(EXPR index "${index} + 1")
  set(tree ${WORK}/case${index})
  file(REMOVE_RECURSE ${tree})
  foreach(empty dao/Engine.h logbook/Book.h analysis/Figures.h backup/Care.h formats/Writer.h report/Page.h
      platform/Window.h)
    file(WRITE ${tree}/${empty} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/${file} "#pragma once\n\n${line}\n")

  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(expected STREQUAL "fail" AND rc EQUAL 0)
    string(APPEND failures "\n  ${file} with '${line}' passed the check")
  elseif(expected STREQUAL "pass" AND NOT rc EQUAL 0)
    string(APPEND failures "\n  ${file} with '${line}' failed the check: ${err}")
  elseif(named AND NOT err MATCHES "${named}")
    string(APPEND failures "\n  ${file} with '${line}': the message does not say '${named}': ${err}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layer check judged wrongly:${failures}")
endif()
message(STATUS "${index} cases judged rightly")
