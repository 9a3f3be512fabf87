// The bank line handling lives in the bank library the course server shares.
#pragma once

#include "bankkit/bank_lines.h"
