# SPDX-License-Identifier: MIT
# cmake -DLAYER=NAME -DROOT=REPO -DDIRS=a,b,... -DSTAMP=FILE -P CheckPrivateLayer.cmake
# Fails when a file under one of the folders DIRS (relative to ROOT) includes a
# header of toolkit/NAME: that layer is the toolkit's own business.
cmake_minimum_required(VERSION 3.22)
string(REPLACE "," ";" dirs "${DIRS}")
set(errors "")
foreach(dir ${dirs})
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"toolkit/${LAYER}/")
    if(lines)
      string(APPEND errors "${file}: includes a header of toolkit/${LAYER}\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "toolkit/${LAYER} is private to the toolkit:\n${errors}")
endif()
file(TOUCH ${STAMP})
