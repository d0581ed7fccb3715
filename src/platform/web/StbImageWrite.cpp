// Debian's stb library holds this on the desktop; the page compiles it in.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
