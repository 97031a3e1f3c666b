#pragma once

#include "TestScreen.h"

// QTEST_MAIN for the component layer's own tests: the test screen alone, as these tests know nothing
// of the game, its fonts or its pictures.
#define TIDEWAR_VCL_TEST_MAIN(TestObject) TIDEWAR_TEST_MAIN_PREPARED(TestObject, )
