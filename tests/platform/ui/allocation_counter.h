#pragma once

namespace pf::test {

// Heap allocations made by this test program so far (operator new is replaced).
long allocationCount();

}  // namespace pf::test
