// The question records live in the bank library the course server shares.
#pragma once

#include "bankkit/question_records.h"
