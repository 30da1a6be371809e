#include "DadosAplic2017.h"
