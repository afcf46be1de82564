# Embeds form designs into a target at build time: each XML file becomes a C++ source that holds
# its text and registers it under the class name of the design's root element.
function(brisvane_embed_designs target)
  foreach(xml IN LISTS ARGN)
    get_filename_component(abs "${xml}" ABSOLUTE)
    get_filename_component(stem "${xml}" NAME_WE)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/designs/${stem}.design.cpp")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${out} -DSTEM=${stem}
              -P "${PROJECT_SOURCE_DIR}/cmake/EmbedDesignFile.cmake"
      DEPENDS "${abs}" "${PROJECT_SOURCE_DIR}/cmake/EmbedDesignFile.cmake"
      COMMENT "Embedding design ${stem}")
    target_sources(${target} PRIVATE "${out}")
  endforeach()
endfunction()
