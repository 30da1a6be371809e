#include "TrataErros.h"

void verificaAppException()
{
}
