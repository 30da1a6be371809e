#pragma once

#include "DescricaoCadastro.h"

#include <initializer_list>
#include <utility>

// Pieces the descriptions of the older-generation registers share (laws, councils, pension): texts come as
// UTF-8 literals.

// A list whose items store their own text.
QList<ItemLista> itensLista(std::initializer_list<const char *> textos);
// A field; obrigatorio is the exact required message (empty: not required).
CampoCadastro campoAntigo(const char *coluna, const char *controle, const char *rotulo,
                          const char *obrigatorio = "",
                          TipoControleCadastro tipo = TipoControleCadastro::Texto,
                          QList<ItemLista> lista = {});
// Grid columns with their titles (empty: the column's name).
QList<ColunaCadastro> colunasGrade(std::initializer_list<std::pair<const char *, const char *>> colunas);
// A keyless register of the older generation whose first field is the entity (DBEdit4, "Entidade") with its
// lookup Locempresa.
DescricaoCadastro cadastroAntigo(const char *classe, const char *titulo, const char *cadeia);
// The law of the register (LEI_NUMERO and the year column) looked up behind LocLEI and checked in TCEMT_LEI
// at Confirmar.
void comLeiVerificada(DescricaoCadastro &d, const QString &colunaAno);
