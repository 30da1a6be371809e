#include "MemoriaLiberada.h"

#include <chrono>
#include <cstdlib>

void assentarMemoriaLiberada()
{
#if defined(__GLIBC__)
    // A request above the per-thread cache's sizes and below the fast-list consolidation threshold
    // merges the fast lists and sorts up to 10,000 pieces of the unsorted list into bins; once that list
    // is empty, a request takes a fraction of a microsecond. Asking until one is that quick (with a bound
    // for a machine that keeps interrupting) leaves the lists sorted, at no cost when nothing was freed.
    using Relogio = std::chrono::steady_clock;
    constexpr std::size_t tamanho = 4096;
    constexpr auto rapido = std::chrono::microseconds(20);
    for (int i = 0; i < 1000; ++i) {
        const auto inicio = Relogio::now();
        void *volatile bloco = std::malloc(tamanho);
        std::free(bloco);
        if (Relogio::now() - inicio < rapido)
            break;
    }
#endif
}
