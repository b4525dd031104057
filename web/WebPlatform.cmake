# The browser's platform, for a build configured with emcmake: the compiler
# brings SDL 1.2, SDL_image and SDL_ttf itself, drawn onto an HTML canvas. The
# layers link against the same target name as on the desktop.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL PROPERTIES
  INTERFACE_COMPILE_OPTIONS "-sUSE_SDL=1"
  # STB_IMAGE: IMG_Load decodes the packaged files itself, synchronously,
  # instead of looking for pictures the page would have decoded beforehand.
  # Its JavaScript calls the decoder through exports that an optimised build
  # drops unless they are named.
  INTERFACE_LINK_OPTIONS "-sUSE_SDL=1;-sSTB_IMAGE=1;-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_stbi_load,_stbi_load_from_memory,_stbi_image_free")

# The browser runs vector instructions of 128 bits: the compiler may use them
# where the desktop build uses SSE2. Each lane computes exactly what a scalar
# would, so the pixels stay the same.
add_compile_options(-msimd128)
