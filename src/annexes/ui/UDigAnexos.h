#pragma once

#include "FormCadastro.h"
#include "PreenchimentoAnexos.h"

struct CatalogoAnexos;
class QPushButton;

// The data-entry forms of the annex tables (TFrmDigVII ... TFrmDigXLII), described as registers of the
// newer generation over the chains CdsVII ... CdsXLII. numero is the Roman number ("XXIII"); an unknown
// number gives an empty description.
DescricaoCadastro descricaoDigAnexo(const QString &numero);

// The annexes that have a data-entry form, in the launcher's order.
const QStringList &anexosDigitados();

// An annex data-entry form. The forms with a month write, when saving, the exercise year (CADCLI.MEXER,
// read afresh) into ANO and the month with two digits ("7" becomes "07"); their month takes only digits,
// except in annex XLI, where a month that is not a whole number stops the save with a message.
class TFrmDigAnexo : public TFrmCadastro
{
    Q_OBJECT

  public:
    TFrmDigAnexo(const DescricaoCadastro &descricao, QWidget *parent = nullptr);

  protected:
    bool verificarRegistro() override;

  private:
    bool m_temMes = false;
};

// Annexes VII and VIII: the 32 amounts of the four areas, the automatic fill of the month's row from the
// budget execution ("Preencher Valores Automaticamente"), the criteria of the fill (help button), opening
// balances typed only in month 01, closing balances worked out when the user leaves an amount, and, after
// each save, the balances of the entity's year carried from month to month in a transaction of their own
// (a failed carry is reported, the saved row stays).
class TFrmDigPrevidencia : public TFrmDigAnexo
{
    Q_OBJECT

  public:
    TFrmDigPrevidencia(AnexoPrevidencia anexo, QWidget *parent = nullptr);

    QPushButton *BtnPreencheAuto;
    QPushButton *RzBitBtn1;

    void BtnPreencheAutoClick();
    void RzBitBtn1Click();
    // Leaving the month: the opening balances are open to typing only in month 01.
    void DBMESExit();

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
    void aoAlterar() override;
    void aoMudarRegistro() override;

  private:
    // The entity's name beside its code (LABELEMPRESA); "???" when the code is not in TABEMPRESA.
    void mostrarNomeEntidade(const QString &codigo);
    void fecharSaldo(const QString &area, int primeiro);
    void depoisDeGravar();
    void abrirEdicao();

    AnexoPrevidencia m_anexo;
    // The entity and year of the row being saved, whose balances are carried once it is committed.
    int m_entidadeGravada = -1;
    QString m_anoGravado;
};

// Registers the forms in the launcher's catalogue, by their class names (TFrmDigXXIII ...).
void registrarDigitacaoAnexos(CatalogoAnexos &catalogo);
