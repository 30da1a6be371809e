#pragma once

#include "FormCadastro.h"

// "Cadastro de Responsáveis" (menu item 11.01): TCEMT_RESP, one row per registration number. Its checks
// at Confirmar run in their own order: registration number, CPF/CNPJ (the rule of the file of responsible
// persons), type, uniqueness of the number (only when new or changed), then the personal data, the
// spouse's only when married. A person who still has activity periods cannot be deleted.
class TFrmCadResp : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmCadResp(QWidget *parent = nullptr);

    // Excluir, with the check of the activity periods first.
    void BtnExcluirClick();

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;

  private:
    bool recusar(const QString &mensagem, const QString &coluna);
    bool emBranco(const QString &coluna) const;

    bool m_incluindo = false;
    QString m_matricula; // the registration number of the row being altered, as read
};
