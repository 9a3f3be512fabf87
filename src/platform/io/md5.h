// MD5 digest, as the professor-area address of the course server expects it: 32 lowercase
// hex digits of the digest of the bytes (pass UTF-8 text as is). textkit's, shared with the
// course server.
#pragma once

#include "textkit/hex.h"

namespace mv {

using textkit::Md5Hex;

}  // namespace mv
