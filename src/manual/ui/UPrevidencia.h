#pragma once

#include "FormCadastro.h"

// The five registers of the own pension scheme (menu branch "06.00 - Previdência"), each its description
// on the register form.

class TFrmPrevBeneficio : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmPrevBeneficio(QWidget *parent = nullptr);
};

// The rate is required only after the law was found, so a missing law is told first.
class TFrmPrevContribuicao : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmPrevContribuicao(QWidget *parent = nullptr);

  protected:
    bool verificarRegistro() override;
};

class TFrmPrevDespesa : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmPrevDespesa(QWidget *parent = nullptr);
};

class TFrmPrevFolha : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmPrevFolha(QWidget *parent = nullptr);
};

class TFrmPrevRecurso : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmPrevRecurso(QWidget *parent = nullptr);
};
