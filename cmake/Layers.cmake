# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Each layer's library exposes only its own folder to what links it. Sources include headers by
# their path from the top of the tree ("platform/runtime/AppInfo.h"), so every library gets a
# view of the tree that holds just its folder, and sees another layer's headers only by linking
# that layer. An include of a layer above (calc including a window, platform including forms)
# then fails to compile instead of quietly working.
function(veltano_layer target folder)
  set(view "${PROJECT_BINARY_DIR}/layers/${target}")
  get_filename_component(parent "${view}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${view}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${view}")
endfunction()

# A layer's library (or a room of one) in the folder of the CMakeLists.txt that calls it: its
# sources, the view of its own folder, the libraries it links and the project's warnings.
#   veltano_layer_library(<target> SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
function(veltano_layer_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  veltano_layer(${target} "${folder}")
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  veltano_warnings(${target})
endfunction()
