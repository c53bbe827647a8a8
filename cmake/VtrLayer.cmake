# vtr_layer(NAME <target> DIR <folder under src> SOURCES <files> DEPS <layers>)
#
# One static library per folder of src/. A layer sees only its own headers and those of the layers
# it names in DEPS (and theirs): each layer's headers are reached through a view folder that holds
# a link to that one folder, so an include that points up a layer does not compile.
function(vtr_layer)
  cmake_parse_arguments(ARG "" "NAME;DIR" "SOURCES;DEPS" ${ARGN})
  set(view ${CMAKE_BINARY_DIR}/layers/${ARG_NAME})
  get_filename_component(parent ${view}/${ARG_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${view}/${ARG_DIR})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${ARG_DIR} ${view}/${ARG_DIR} SYMBOLIC)
  endif()
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${view})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${view})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
