/*
 * Runs the register of laws on top of the generic form, which builds the controls from a
 * description and calls back here at set moments. The nature list is filled on showing,
 * verificarRegistro decides whether a record may be confirmed, and dbanoaltExit checks the altered
 * law against the database. Importar works outside an edit: it adds laws to the register's table
 * in memory, then saves them, and a failed save is undone there so that table and grid stay in
 * step.
 */
#include "ULeiManual.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosLeis.h"
#include "CadeiaDados.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "LocLimite.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{

using TitulosMensagem::ATENCAO;
using TitulosMensagem::INFORMACAO;

// The checks at Confirmar after entity, number, year and sphere, in their order.
struct Obrigatorio {
    const char *coluna;
    const char *mensagem;
};

} // namespace

TFrmLeiManual::TFrmLeiManual(QWidget *parent) : TFrmCadastro(descricaoLeiManual(), parent)
{
    // The base constructor has already built the controls, so they are found by column name. The
    // cast gives null if a column's control is of another type, so a change of control type in the
    // description must be matched here.
    DBEdit4 = qobject_cast<QLineEdit *>(controle(QStringLiteral("EMPRESA")));
    DBComboBox1 = qobject_cast<QComboBox *>(controle(QStringLiteral("ESFERA")));
    DBComboBox2 = qobject_cast<QComboBox *>(controle(QStringLiteral("NATUREZA")));
    DBComboBox2->setMaxVisibleItems(20);
    DBEdit2 = qobject_cast<QLineEdit *>(controle(QStringLiteral("LEI_NUMEROALT")));
    dbanoalt = qobject_cast<QLineEdit *>(controle(QStringLiteral("LEI_ANOALT")));
    RzBitBtn2 = new QPushButton(QStringLiteral("Importar"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    // In a dialog a push button is auto-default, so Enter in a field could start the import.
    RzBitBtn2->setAutoDefault(false);
    adicionarBotaoBarra(RzBitBtn2);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TFrmLeiManual::RzBitBtn2Click);
    FormEdicao::aoSairDoCampo(dbanoalt, [this] { dbanoaltExit(); });
}

void TFrmLeiManual::aoMostrar()
{
    try {
        const TabelaMemoria natureza =
            lerTabelaReferencia(pastaReferencia(), QStringLiteral("NATUREZA_LEI.XML"));
        // Cleared only once the package has been read: if the reading throws, the earlier entries
        // stay.
        DBComboBox2->clear();
        for (const ItemLista &i : itensNaturezaLei(natureza))
            DBComboBox2->addItem(i.texto);
        // The first entry added becomes current by itself; no nature must look chosen before a
        // record is shown.
        DBComboBox2->setCurrentIndex(-1);
    } catch (...) {
        AppException(std::current_exception());
    }
}

void TFrmLeiManual::aoAlterar()
{
    // The entity of a registered law stays; the edit starts at the sphere.
    DBEdit4->setEnabled(false);
    focarCampo(QStringLiteral("ESFERA"));
}

bool TFrmLeiManual::verificarRegistro()
{
    // Warns, moves the focus to the missing field and gives back false, so a check can return its
    // result directly and stops at the first gap.
    auto falta = [this](const QString &coluna, const char *mensagemTexto) {
        mensagem(QString::fromUtf8(mensagemTexto), TipoMensagem::Aviso, ATENCAO);
        focarCampo(coluna);
        return false;
    };
    // Date columns are tested for blank in their own way, hence the flag. A column the description
    // does not know counts as plain text.
    auto branco = [this](const QString &coluna) {
        const CampoCadastro *c = descricao().campo(coluna);
        return textoEmBranco(textoControle(coluna), c && c->controle == TipoControleCadastro::Data);
    };
    // The place of publication is required only when the text of the sphere starts with 3; for
    // other spheres it may stay blank.
    if (DBComboBox1->currentText().startsWith(QLatin1Char('3')) &&
        branco(QStringLiteral("LEI_VEICCOMUNICACAO")))
        return falta(QStringLiteral("LEI_VEICCOMUNICACAO"), "Local de Publicação Obrigatório!!!");
    // clang-format off
    static const Obrigatorio sempre[] = {
        {"NATUREZA",      "Campo Natureza Obrigatório!!!"},
        {"DATAAPROVACAO", "Campo Data de Aprovação Obrigatório!!!"},
        {"LEI_ALTERA",    "Campo Altera Lei Obrigatório!!!"},
    };
    // Asked for only when LEI_ALTERA holds S. With N, for example, the loop over these is skipped
    // and the record passes with all three blank.
    static const Obrigatorio alterada[] = {
        {"LEI_NUMEROALT",  "Campo Lei Alterada Obrigatório!!!"},
        {"LEI_ANOALT",     "Campo Ano da Lei Alterada Obrigatório!!!"},
        {"LEI_TIPOALTERA", "Campo Tipo de Alteração Obrigatório!!!"},
    };
    // clang-format on
    for (const Obrigatorio &o : sempre)
        if (branco(QLatin1String(o.coluna)))
            return falta(QLatin1String(o.coluna), o.mensagem);
    if (textoControle(QStringLiteral("LEI_ALTERA")) == u"S")
        for (const Obrigatorio &o : alterada)
            if (branco(QLatin1String(o.coluna)))
                return falta(QLatin1String(o.coluna), o.mensagem);
    return true;
}

bool TFrmLeiManual::dbanoaltExit()
{
    // Nothing to check while merely browsing or when no altered law number was typed; the user may
    // then leave the year freely.
    if (!editando() || DBEdit2->text().trimmed().isEmpty())
        return true;
    if (dbanoalt->text().trimmed().isEmpty()) {
        mensagem(QStringLiteral("Ano da Lei alterada não pode ser vazia"), TipoMensagem::Personalizada,
                 QString());
        FormEdicao::voltarAoCampo(dbanoalt);
        return false;
    }
    try {
        // A law that is found ends the check. A database error is reported and counts as refused,
        // but unlike a law not found it leaves the year as typed.
        if (leiExiste(*DM, DBEdit2->text(), dbanoalt->text()))
            return true;
    } catch (...) {
        AppException(std::current_exception());
        return false;
    }
    mensagem(QStringLiteral("Nº e Ano da Lei não encontrado!"), TipoMensagem::Personalizada, QString());
    // The year is emptied and the focus goes to the number, as either of the two may be wrong; the
    // number stays for correction.
    dbanoalt->clear();
    FormEdicao::voltarAoCampo(DBEdit2);
    return false;
}

void TFrmLeiManual::pesquisarPropria(const QString &coluna)
{
    DialogoLocal<TFrmLocLimite> dlg(this);
    dlg->abrir();
    // Ok can also be pressed on an empty list, so a current row is required before COD is copied
    // into the field.
    if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual())
        edicao()->definirCampo(&cadeia(), coluna, dlg->campo(QStringLiteral("COD")));
    if (!dlg.vivo())
        return; // gone with this window
    focarCampo(coluna);
}

void TFrmLeiManual::RzBitBtn2Click()
{
    // Cancelling a failed import drops the table's pending changes, which would include a record
    // being edited.
    if (editando())
        return;
    // Stays false when anything throws, so an exception and a refused save share the clean-up
    // below.
    bool gravado = false;
    ImportacaoLeis r;
    try {
        const QList<LeiOrcamento> fontes = leisDoOrcamento(*DM);
        // Returns before the table is touched, so there is nothing to cancel on this path.
        if (fontes.isEmpty()) {
            mensagem(QStringLiteral("Não há registros para importar!!!"), TipoMensagem::Informacao,
                     INFORMACAO);
            return;
        }
        r = importarLeis(fontes, cadeia().tabela());
        gravado = cadeia().salvar(QStringLiteral("Erro ao Efetuar a Importação!!!"), QStringLiteral("Erro"));
    } catch (...) {
        AppException(std::current_exception());
    }
    if (!gravado) {
        // What the database refused is not kept for a later save: the table shows what it holds.
        cadeia().tabela().cancelarAlteracoes();
        edicao()->atualizarGrades();
        return;
    }
    edicao()->atualizarGrades();
    edicao()->mostrarRegistro();
    mensagem(QStringLiteral("Importação Efetuada com Sucesso!!!"), TipoMensagem::Informacao, INFORMACAO);
    // Skipped laws are listed only after a successful save, since the import as a whole is undone
    // otherwise.
    if (!r.ignoradas.isEmpty())
        mensagem(QStringLiteral("Leis não importadas, o número não é um número inteiro:\n") +
                     r.ignoradas.join(QLatin1Char('\n')),
                 TipoMensagem::Aviso, ATENCAO);
}
