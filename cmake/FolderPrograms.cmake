# add_folder_programs(<prefix> <out-var>): one program <prefix><folder> per folder directly below
# the calling directory, built from the folder's .cpp files. A folder with its own
# CMakeLists.txt builds itself instead; one without sources is skipped. <out-var> lists the
# programs made, for the caller to link and configure.
function(add_folder_programs prefix out)
  set(made)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    add_executable(${prefix}${name} ${srcs})
    list(APPEND made ${prefix}${name})
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

# link_folder_libraries(<prefix> PROGRAMS <programs...> GAME <folders...>): a program of one of
# the GAME folders links the play-test library (and through it the game), any other only the
# engine library.
function(link_folder_libraries prefix)
  cmake_parse_arguments(ARG "" "" "PROGRAMS;GAME" ${ARGN})
  foreach(program ${ARG_PROGRAMS})
    string(REGEX REPLACE "^${prefix}" "" folder ${program})
    if(folder IN_LIST ARG_GAME)
      target_link_libraries(${program} PRIVATE playtest)
    else()
      target_link_libraries(${program} PRIVATE flixel)
    endif()
  endforeach()
endfunction()
