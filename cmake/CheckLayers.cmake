# cmake -DROOT=<source folder> -P CheckLayers.cmake
#
# Fails when a file of one of the folders below includes a header of the project from a folder it may not
# use. The linker alone cannot tell: a header that includes one from above compiles as long as the
# include path reaches it, and inline code links without the library it came from. An include counts
# as the project's when ROOT holds the file it names, seen from ROOT or from the including file's folder
# ("../logbook/Score.h"), so <QString> and <SQLiteCpp/Database.h> pass.

cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself: only the folders below it. backup/ judges a file by what
# analysis/ computes (a shot's value from its place), so that pruefen and the backup's check read a sheet
# as the evaluation does; formats/ reads and writes through what it computes; report/ lays out pages and
# knows nothing with widgets.
set(layers dao logbook analysis backup formats report)
set(may_use_dao "")
set(may_use_logbook dao)
set(may_use_analysis dao logbook)
set(may_use_backup dao logbook analysis)
set(may_use_formats dao logbook analysis)
set(may_use_report dao logbook analysis backup formats)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source folder>")
endif()

set(findings "")
foreach(layer ${layers})
  set(allowed ${layer} ${may_use_${layer}})
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
      set(target "")
      foreach(base ${ROOT}/${layer} ${ROOT})
        get_filename_component(candidate "${included}" ABSOLUTE BASE_DIR ${base})
        if(NOT target AND EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
          file(RELATIVE_PATH target ${ROOT} ${candidate})
        endif()
      endforeach()
      if(NOT target OR target MATCHES "^\\.\\./")
        continue()
      endif()
      string(REGEX REPLACE "/.*$" "" folder "${target}")
      if(NOT folder IN_LIST allowed)
        list(JOIN allowed "/, " allowed_text)
        string(APPEND findings "\n  ${file} includes ${included}: ${layer}/ may use only ${allowed_text}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(findings)
  message(FATAL_ERROR "An include points upward:${findings}")
endif()
