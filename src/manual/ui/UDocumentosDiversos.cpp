/*
 * Fills in the special behaviour of the miscellaneous documents register over the generic form,
 * which makes the controls from a description and calls the overridden steps. When the form is
 * shown, aoMostrar settles the folder of the reference tables and loads two lists from it.
 * Starting an insertion or an alteration sets which controls are open, and the change signals of
 * two lists keep that up to date afterwards. Before a save, verificarRegistro goes through the
 * fields and stops at the first one refused.
 */
#include "UDocumentosDiversos.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosDocumentos.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "RegrasCadastro.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{

using TitulosMensagem::ATENCAO;
// Compared with the whole text of the load-kind entry, so a change of one character on either side
// would keep the sending date closed.
const QString ENVIO_IMEDIATO = QStringLiteral("CARGA DE ENVIO IMEDIATO");

// One entry per row of a court table: the code (zero-filled to digitos when given), " - ", the
// description; the entry stores the code.
void preencher(QComboBox *lista, const QString &pasta, const QString &arquivo, const QString &campoCodigo,
               const QString &campoDescricao, int digitos)
{
    // Cleared before the table is read: when the reading fails, the error is shown and the entries
    // of an earlier folder do not stay behind.
    lista->clear();
    try {
        const TabelaMemoria t = lerTabelaReferencia(pasta, arquivo);
        for (int i = 0; i < t.quantidade(); ++i) {
            const QString codigo = t.texto(i, campoCodigo).trimmed();
            // With three digits, code "7" is shown as "007 - ..." while the entry's data stays
            // "7". Text and stored value therefore differ, and a lookup by code must use the data.
            lista->addItem(STRZERO(codigo, digitos) + QStringLiteral(" - ") + t.texto(i, campoDescricao),
                           codigo);
        }
    } catch (...) {
        AppException(std::current_exception());
    }
    // Between 1 and 20 lines drop down: an empty list gives 1, seven entries give 7, fifty give
    // 20.
    lista->setMaxVisibleItems(std::max(1, std::min(20, int(lista->count()))));
    // Adding the first entry to an empty combo box selects it. Without this reset the form would
    // seem to have a choice, and the index tests of verificarRegistro would pass.
    lista->setCurrentIndex(-1);
}

} // namespace

// The controls are looked up by column name, and a cast to the wrong kind gives null. The
// description must therefore keep a combo box on the list columns: two of them are used right here
// with no test.
TFrmDocumentosDiversos::TFrmDocumentosDiversos(QWidget *parent)
    : TFrmCadastro(descricaoDocumentosDiversos(), parent)
{
    ComboTipo = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPO")));
    ComboTipoDoc = qobject_cast<QComboBox *>(controle(QStringLiteral("TDD_CODIGO")));
    ComboTipoLocalPub = qobject_cast<QComboBox *>(controle(QStringLiteral("LCPUBL_CODIGO")));
    ComboTipoPublic = qobject_cast<QComboBox *>(controle(QStringLiteral("DDP_TIPOPUBLICACAO")));
    DBDataTemp = qobject_cast<QLineEdit *>(controle(QStringLiteral("DATA_TEMP")));
    ComboTipo->setMaxVisibleItems(10);
    connect(ComboTipo, &QComboBox::currentIndexChanged, this, &TFrmDocumentosDiversos::ComboTipoChange);
    connect(ComboTipoPublic, &QComboBox::currentIndexChanged, this, &TFrmDocumentosDiversos::EstadoCampo);
}

void TFrmDocumentosDiversos::aoMostrar()
{
    // Taken afresh at each showing, so the step to the next year starts from the configured folder
    // and not from one already moved on.
    m_pathAplic = pastaReferencia();
    try {
        // Up to 2012 the documents follow the reference tables of the next year's folder.
        const int exercicio = exercicioAberto(*DM);
        QString pasta = m_pathAplic;
        // Trailing separators go first, or a folder written as ".../2012/" would not be seen to
        // end in its year.
        while (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
            pasta.chop(1);
        // For year 2012, ".../2012" loses its four last characters and becomes ".../2013". A
        // folder that does not end in the open year is left as it is, as is the case of no open
        // year (0).
        if (exercicio > 0 && exercicio <= 2012 && pasta.endsWith(QString::number(exercicio))) {
            pasta.chop(4);
            m_pathAplic = SistemaArquivos::juntar(pasta, QString::number(exercicio + 1));
        }
    } catch (...) {
        AppException(std::current_exception());
    }
    preencher(ComboTipoDoc, m_pathAplic, QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"),
              QStringLiteral("TDD_CODIGO"), QStringLiteral("TDD_DESCRICAO"), 3);
    preencher(ComboTipoLocalPub, m_pathAplic, QStringLiteral("LOCAL_PUBLICACAO.XML"),
              QStringLiteral("LCPUBL_CODIGO"), QStringLiteral("LCPUBL_DESCRICAO"), 0);
}

void TFrmDocumentosDiversos::EstadoCampo()
{
    const QString tipo = codigoInicial(ComboTipoPublic->currentText());
    // The test for an empty code is needed: a string contains the empty string, so without it a
    // list with nothing chosen would open both fields.
    const bool diario = editando() && !tipo.isEmpty() && QStringLiteral("1234").contains(tipo.left(1));
    for (const char *coluna : {"DDP_NUMDIARIO", "DDP_PAGINA"})
        controle(QLatin1String(coluna))->setEnabled(diario);
}

void TFrmDocumentosDiversos::ComboTipoChange()
{
    DBDataTemp->setEnabled(editando() && ComboTipo->currentText() == ENVIO_IMEDIATO);
}

void TFrmDocumentosDiversos::aoIncluir()
{
    mensagem(
        QStringLiteral("==> ATENÇÃO\n\nA inserção destes registros são feitas automaticamente pelo gerador."
                       "\n\nPara inclusões manuais faça-o com cautela, pois este lançamento poderá gerar "
                       "inconsistência na validação."),
        TipoMensagem::Informacao, QStringLiteral("Informação"));
    // The next code is the highest stored plus 1; a row saved meanwhile by someone else with that code makes
    // the save fail with the register's error, and nothing typed is lost.
    try {
        CadeiaDados &aux = DM->CdsAux;
        aux.fechar();
        aux.definirComando(QStringLiteral("Select Max(Codigo) as Codigo from TCEMT_DOCDIVERSOS "));
        aux.abrir();
        // Max over an empty table still returns one row, holding null, which toInt reads as 0, so
        // the first code is 1. With 41 as the highest, the new row gets 42.
        const int maior = aux.tabela().vazia() ? 0 : aux.tabela().valor(0, QStringLiteral("CODIGO")).toInt();
        edicao()->definirCampo(&cadeia(), QStringLiteral("CODIGO"), maior + 1);
    } catch (...) {
        AppException(std::current_exception());
    }
    // Undoes the lock that aoAlterar puts on this list.
    ComboTipo->setEnabled(true);
    ComboTipo->setCurrentIndex(-1);
    // Called directly because entering the editing state changes no list index, and setting -1 on
    // a list already at -1 sends no signal.
    EstadoCampo();
    ComboTipoChange();
}

void TFrmDocumentosDiversos::aoAlterar()
{
    // The load kind of a stored document stays as it is.
    ComboTipo->setEnabled(false);
    EstadoCampo();
    ComboTipoChange();
}

// The false result lets verificarRegistro show the message, place the focus and refuse the row in
// one return statement.
bool TFrmDocumentosDiversos::recusar(const QString &texto, const QString &coluna)
{
    mensagem(texto, TipoMensagem::Aviso, ATENCAO);
    focarCampo(coluna);
    return false;
}

bool TFrmDocumentosDiversos::verificarRegistro()
{
    auto vazio = [this](const char *coluna) { return Empty(textoControle(QLatin1String(coluna))); };
    auto texto = [](const char *t) { return QString::fromUtf8(t); };
    if (vazio("DD_NOMEARQPDF"))
        return recusar(texto("Campo \"Nome do Arquivo PDF\" Obrigatório!!!"),
                       QStringLiteral("DD_NOMEARQPDF"));
    if (vazio("DD_NUMERO"))
        return recusar(texto("Campo \"Nº Sequencial do Documento\" Obrigatório!!!"),
                       QStringLiteral("DD_NUMERO"));
    if (ComboTipoDoc->currentIndex() < 0)
        return recusar(texto("Campo \"Tipo de Documento\" Obrigatório!!!"), QStringLiteral("TDD_CODIGO"));
    if (ComboTipoLocalPub->currentIndex() < 0)
        return recusar(texto("Campo \"Tipo de Documento de Publicação\" Obrigatório!!!"),
                       QStringLiteral("LCPUBL_CODIGO"));
    const QString publicacao = codigoInicial(ComboTipoPublic->currentText());
    // With no publication type, or with type 5, number and page are not asked for. With type 2,
    // both are.
    if (ComboTipoPublic->currentIndex() >= 0 && publicacao != u"5") {
        if (vazio("DDP_NUMDIARIO"))
            return recusar(texto("Campo \"Numero do Diário/Jornal\" Obrigatório!!!"),
                           QStringLiteral("DDP_NUMDIARIO"));
        if (vazio("DDP_PAGINA"))
            return recusar(texto("Campo \"Número da Página\" Obrigatório!!!"), QStringLiteral("DDP_PAGINA"));
    }
    if (vazio("DD_EXERCICIO"))
        return recusar(texto("Campo \"Exercicio\" Obrigatório!!!"), QStringLiteral("DD_EXERCICIO"));
    if (vazio("MES"))
        return recusar(texto("Campo \"Mes\" Obrigatório!!!"), QStringLiteral("MES"));
    if (vazio("DD_MESCOMPETENCIA"))
        return recusar(texto("Campo \"Mes Competência\" Obrigatório!!!"),
                       QStringLiteral("DD_MESCOMPETENCIA"));
    // The publication date is kept as text: only a real date (or nothing) reaches the table.
    const QString data = textoControle(QStringLiteral("DDP_DATAPUBLICACAO"));
    if (!dataPublicacaoValida(data))
        return recusar(texto("Campo \"Data da Publicação\" Inválido: informe a data como DD/MM/AAAA!!!"),
                       QStringLiteral("DDP_DATAPUBLICACAO"));
    // An empty message means the period was accepted. Otherwise the rule also names the column
    // that receives the focus.
    const FalhaPeriodo f =
        conferirPeriodoDocumento(ComboTipoDoc->currentText(), textoControle(QStringLiteral("TIPO_PERIODO")),
                                 textoControle(QStringLiteral("NRO_PERIODO")));
    if (!f.mensagem.isEmpty())
        return recusar(f.mensagem, f.coluna);
    // A date field without digits is stored as null, so leftover separators do not reach the
    // column. It comes after the last check, so a refused row is not touched.
    if (OnlyDigit(data).isEmpty())
        edicao()->definirCampo(&cadeia(), QStringLiteral("DDP_DATAPUBLICACAO"), QVariant());
    return true;
}
