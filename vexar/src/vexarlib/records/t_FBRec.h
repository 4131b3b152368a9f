#pragma once
// The frame record of one image: the image-buffer library's private header,
// whose leading fields are the pixels (32-bit float gray values, row-major,
// stride = width), the width and the height. Plug-ins read only those three.

#include "framestore/CImgBufPrvHdr.h"

using t_FBRec = CImgBufPrvHdr;
