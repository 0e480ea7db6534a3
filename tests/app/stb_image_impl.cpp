// The PNG reader the process tests use to look at screenshots.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
