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
