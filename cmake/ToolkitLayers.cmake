# SPDX-License-Identifier: MIT
# toolkit_layer(NAME [DEPENDS LAYER...] [LINK ...]): the library toolkit_NAME
# from toolkit/NAME/*.cpp. Its files may include headers of toolkit/NAME and of
# the layers it depends on (and theirs), nothing above: an include of another
# toolkit folder fails the build of the library.
function(toolkit_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(toolkit_${name} STATIC ${sources})
  target_include_directories(toolkit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set(allowed ${name})
  foreach(dep ${LAYER_DEPENDS})
    if(NOT TARGET toolkit_${dep})
      message(FATAL_ERROR "toolkit_layer(${name}): layer ${dep} must come before it")
    endif()
    target_link_libraries(toolkit_${name} PUBLIC toolkit_${dep})
    get_property(below GLOBAL PROPERTY TOOLKIT_LAYER_${dep})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY TOOLKIT_LAYER_${name} ${allowed})
  if(LAYER_LINK)
    target_link_libraries(toolkit_${name} ${LAYER_LINK})
  endif()

  string(REPLACE ";" "," allowed_list "${allowed}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/toolkit_${name}_layer.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DALLOWED=${allowed_list} -DDIR=${CMAKE_CURRENT_SOURCE_DIR}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of toolkit/${name}"
    VERBATIM)
  target_sources(toolkit_${name} PRIVATE ${stamp})
endfunction()

# toolkit_private_layer(NAME TARGET DIRS...): files in DIRS (folders of the
# repository outside toolkit/) may not include headers of toolkit/NAME; checked
# whenever TARGET builds.
function(toolkit_private_layer name target)
  set(watched "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND watched ${files})
  endforeach()
  string(REPLACE ";" "," dir_list "${ARGN}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/toolkit_${name}_private.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DROOT=${PROJECT_SOURCE_DIR} -DDIRS=${dir_list}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckPrivateLayer.cmake
    DEPENDS ${watched} ${PROJECT_SOURCE_DIR}/cmake/CheckPrivateLayer.cmake
    COMMENT "Checking that nothing outside the toolkit uses toolkit/${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()
