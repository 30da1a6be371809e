#pragma once

// After a large table's rows are freed, glibc's allocator leaves the pieces in its fast lists and its
// unsorted list and merges and sorts them only at later requests, a bounded number per request. Those
// requests belong to whatever runs next: a file of a few rows after a month of liquidations paid ten
// milliseconds for the liquidations' rows. assentarMemoriaLiberada asks for that work at once, so it
// falls to the code that freed the rows. Nothing is handed back to the system (that is left to the
// allocator's own rules), and on other allocators it does nothing.
void assentarMemoriaLiberada();
