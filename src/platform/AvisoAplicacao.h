#pragma once

#include "ErroAplicacao.h"

// A message complete in itself: a rule the user's choice meets ("only consolidated") or a missing piece
// named with what to do about it. The program-wide handler shows it as it is, as information, without the
// preface of an unexpected error. Callers that catch ErroAplicacao catch it too.
class AvisoAplicacao : public ErroAplicacao
{
public:
    using ErroAplicacao::ErroAplicacao;
};
