/*
 * Gives the public bond registers a common base, TFrmCadastroTitulo, and the four forms built on
 * it. The base checks and searches the bond and the institution, and attaches PDF files for those
 * forms that pass it a file name prefix. The derived forms add digit-only fields and the lists
 * read from reference files when shown. The bond form also keeps the type's description in the
 * bond table, from where the base shows it beside a bond code in the other registers.
 */
#include "URPPSTitulo.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadastrosTitulos.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "DialogoArquivo.h"
#include "DialogoLocal.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "Pesquisar.h"
#include "RegrasCadastro.h"
#include "ResultadoModal.h"
#include "SistemaArquivos.h"
#include "TransacaoGravacao.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace
{

using TitulosMensagem::ATENCAO;

TabelaMemoria tabelaReferencia(const QString &pasta, const QString &arquivo)
{
    return lerTabelaReferencia(pasta, arquivo);
}

} // namespace

// ---- what the bond forms share ----------------------------------------------------------------------------

TFrmCadastroTitulo::TFrmCadastroTitulo(const DescricaoCadastro &descricao, const QString &colunaNome,
                                       const QString &prefixoAnexo, QWidget *parent)
    : TFrmCadastro(descricao, parent), m_colunaNome(colunaNome), m_prefixoAnexo(prefixoAnexo)
{
    // An empty prefix marks a form without attachments: no button is made, and aoMostrar and
    // anexarPdf return at once on the same test.
    if (m_prefixoAnexo.isEmpty())
        return;
    // The "..." beside the file name works while a row is edited, so every file copied is one the row names.
    QWidget *arquivo = controle(QStringLiteral("NOMEARQ"));
    BtnArq = new QPushButton(QStringLiteral("..."), arquivo->parentWidget());
    BtnArq->setObjectName(QStringLiteral("BtnArq"));
    // Keeps Enter in a field of a dialog from triggering the button.
    BtnArq->setAutoDefault(false);
    BtnArq->setCursor(Qt::PointingHandCursor);
    definirTag(BtnArq, 2);
    BtnArq->setEnabled(false);
    colocarAoLado(QStringLiteral("NOMEARQ"), BtnArq);
    connect(BtnArq, &QPushButton::clicked, this, [this] { anexarPdf(); });
}

void TFrmCadastroTitulo::somenteDigitos(const QString &coluna)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle(coluna)))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void TFrmCadastroTitulo::aoMostrar()
{
    // Only forms with attachments need the NOTAS folder that anexarPdf copies into.
    if (m_prefixoAnexo.isEmpty())
        return;
    try {
        m_notas = SistemaArquivos::juntar(CaminhoDB(QStringLiteral("D")), QStringLiteral("NOTAS"));
    } catch (...) {
        AppException(std::current_exception());
    }
}

// Serves two columns: CODIGOTITULO, in whatever case it is written, is sought among the bonds, and
// any other column among the suppliers of type "01". A code that is found has its name shown
// beside the field; one that is not opens the search and is not accepted.
bool TFrmCadastroTitulo::verificarSaidaPropria(const QString &coluna)
{
    const QString texto = textoControle(coluna);
    const bool titulo = coluna.compare(QStringLiteral("CODIGOTITULO"), Qt::CaseInsensitive) == 0;
    // The bond is checked only when typed; the institution also when left blank.
    if (titulo && Empty(texto))
        return true;
    bool existe = false;
    try {
        existe =
            titulo ? codigoExiste(*DM,
                                  QStringLiteral("select numtitulo, tipotitulonome from TCEMT_RPPS_TITULO "
                                                 "where codigo = ?"),
                                  texto, true)
                   : codigoExiste(*DM,
                                  QStringLiteral("select nome from DESFOR where codif = ? and codtip = '01'"),
                                  texto, true);
        if (existe) {
            // codigoExiste leaves the row it found in the shared CdsAux, so the label must be read
            // before another lookup uses it. A bond is shown as its number, " - " and the name of
            // its type.
            const TabelaMemoria &t = DM->CdsAux.tabela();
            rotuloPesquisa(coluna)->setText(titulo ? t.texto(0, QStringLiteral("NUMTITULO")) +
                                                         QStringLiteral(" - ") +
                                                         t.texto(0, QStringLiteral("TIPOTITULONOME"))
                                                   : t.texto(0, QStringLiteral("NOME")));
        }
    } catch (...) {
        AppException(std::current_exception());
        // A failed query is reported and blocks the field without opening the search, as the code
        // may well exist.
        return false;
    }
    if (!existe)
        pesquisarPropria(coluna);
    return existe;
}

void TFrmCadastroTitulo::pesquisarPropria(const QString &coluna)
{
    if (coluna.compare(QStringLiteral("CODIGOTITULO"), Qt::CaseInsensitive) == 0)
        pesquisarTitulo();
    else
        pesquisarFornecedor();
}

// Searches the suppliers and stores the pick in CODIF, whichever column asked for it.
void TFrmCadastroTitulo::pesquisarFornecedor()
{
    const QString coluna = QStringLiteral("CODIF");
    QLabel *rotulo = rotuloPesquisa(coluna);
    // Cleared before the dialog opens, so a cancelled search leaves no name beside the field.
    rotulo->clear();
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Fornecedor "));
        // With m_colunaNome "Instituicao_Custodiante" the query selects "d.nome as
        // Instituicao_Custodiante"; with "NOME" no alias is added. The label below is read by the
        // same name, so the two must agree.
        dlg->VarPesqSQL =
            QStringLiteral("select d.codif as codigo, d.nome") +
            (m_colunaNome == u"NOME" ? QString() : QStringLiteral(" as ") + m_colunaNome) +
            QStringLiteral(", d.insmf as CNPJ, d.ender as endereco, d.cep, d.cepci as cidade, d.uf  "
                           "from desfor d where codtip = '01' ORDER BY 1");
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            edicao()->definirCampo(&cadeia(), coluna, dlg->campo(QStringLiteral("CODIGO")));
            rotulo->setText(dlg->texto(m_colunaNome));
        }
        // This form went together with the dialog, so the focus call at the end must be skipped.
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    focarCampo(coluna);
}

void TFrmCadastroTitulo::pesquisarTitulo()
{
    const QString coluna = QStringLiteral("CODIGOTITULO");
    QLabel *rotulo = rotuloPesquisa(coluna);
    rotulo->clear();
    try {
        DialogoLocal<TFrmPesquisar> dlg(this);
        dlg->definirTitulo(QStringLiteral("Pesquisar Título Público "));
        dlg->VarPesqSQL =
            QStringLiteral("SELECT codigo as \"Codigo\", numtitulo as \"Nº Título\", tipotitulo as "
                           "\"Tipo Título\", TIPOTITULONOME as \"Título Público\" FROM "
                           "TCEMT_rpps_titulo ");
        if (dlg.exec() == ResultadoModal::Ok && dlg->temLinhaAtual()) {
            // The values are read from the result's current row by the quoted aliases of the
            // select; a change to an alias there must be repeated here. The label takes the same
            // form as the one set by verificarSaidaPropria.
            const TabelaMemoria &t = dlg->CdsPesquisa();
            edicao()->definirCampo(&cadeia(), coluna, t.valor(t.atual(), QStringLiteral("Codigo")));
            rotulo->setText(t.texto(t.atual(), QStringLiteral("Nº Título")) + QStringLiteral(" - ") +
                            t.texto(t.atual(), QStringLiteral("Título Público")));
        }
        if (!dlg.vivo())
            return; // gone with this window
    } catch (...) {
        AppException(std::current_exception());
    }
    focarCampo(coluna);
}

// Copies a PDF into NOTAS under a name made from the row itself, then stores that name. The chosen
// file's own name is not kept.
void TFrmCadastroTitulo::anexarPdf(const QString &arquivo)
{
    if (m_prefixoAnexo.isEmpty() || !editando())
        return;
    QString origem = arquivo;
    if (origem.isEmpty())
        origem = escolherArquivo ? escolherArquivo()
                                 : ::escolherArquivo(this, QString(), QString(),
                                                     QStringLiteral("Arquivos PDF (*.PDF *.pdf)"));
    if (origem.isEmpty())
        return;
    // The document number is part of the stored name, so without it no name can be made and the
    // user is sent to that field before anything is copied.
    const QString numero = textoControle(QStringLiteral("NUMDOC"));
    if (Empty(numero)) {
        mensagem(QStringLiteral("Necessário informar o Numero do Documento primeiramente."),
                 TipoMensagem::Personalizada, QString());
        focarCampo(QStringLiteral("NUMDOC"));
        return;
    }
    // The prefix, for example "TPUBSDOC_", differs between custodians and documents, which share
    // the same folder.
    const QString nome = nomeAnexoTitulo(m_prefixoAnexo, textoControle(QStringLiteral("ANO")),
                                         textoControle(QStringLiteral("MES")), numero);
    const TabelaMemoria &t = cadeia().tabela();
    const int indice = t.indiceCampo(QStringLiteral("NOMEARQ"));
    QString erro;
    // The column's width goes along as the limit for the name, or 0 when the table has no NOMEARQ.
    // On failure the row is left unchanged.
    if (!copiarAnexo(origem, m_notas, nome, indice >= 0 ? t.campos()[indice].largura : 0, &erro)) {
        mensagem(erro, TipoMensagem::Erro, QStringLiteral("Erro"));
        return;
    }
    edicao()->definirCampo(&cadeia(), QStringLiteral("NOMEARQ"), nome);
}

// ---- bonds ------------------------------------------------------------------------------------------------

TFrmRPPSTitulo::TFrmRPPSTitulo(QWidget *parent)
    : TFrmCadastroTitulo(descricaoRPPSTitulo(), QStringLiteral("NOME"), QString(), parent)
{
    ComboTipoTitulo = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPOTITULO")));
    somenteDigitos(QStringLiteral("ANO"));
    somenteDigitos(QStringLiteral("CODIF"));
    // The entity is checked again once the year has been left.
    FormEdicao::aoSairDoCampo(controle(QStringLiteral("ANO")),
                              [this] { verificarSaida(QStringLiteral("ENTIDADE")); });
    for (const char *taxa : {"TAXAJURO", "TAXAJUROOPE"}) {
        auto *e = qobject_cast<QLineEdit *>(controle(QLatin1String(taxa)));
        FormEdicao::aoSairDoCampo(e, [this, e] {
            // A rate left blank shows "0,00", but only while editing and with the field open; a
            // rate already typed is not touched.
            if (editando() && e->isEnabled() && Empty(e->text()))
                e->setText(QStringLiteral("0,00"));
        });
    }
}

// The base version is not called because this form passes no prefix and it would return at once.
// The list shows the descriptions and carries the trimmed codes as data.
void TFrmRPPSTitulo::aoMostrar()
{
    ComboTipoTitulo->clear();
    try {
        const TabelaMemoria tipos =
            tabelaReferencia(pastaReferencia(), QStringLiteral("TIPO_TITULO_PUBLICO.XML"));
        for (int i = 0; i < tipos.quantidade(); ++i)
            ComboTipoTitulo->addItem(tipos.texto(i, QStringLiteral("TTPUB_DESCRICAO")),
                                     tipos.texto(i, QStringLiteral("TTPUB_CODIGO")).trimmed());
        // Runs after the list is filled, so trouble with the names cannot cost the user the choice
        // of types.
        completarNomesDosTipos(tipos);
    } catch (...) {
        AppException(std::current_exception());
    }
    ComboTipoTitulo->setMaxVisibleItems(std::max(1, ComboTipoTitulo->count()));
    // Takes back the selection Qt made when the first type was added.
    ComboTipoTitulo->setCurrentIndex(-1);
}

// Works in a transaction of its own and does nothing while another is open. The update covers all
// the types or, after a failure, none.
void TFrmRPPSTitulo::completarNomesDosTipos(const TabelaMemoria &tipos)
{
    // The bond lookups of the other registers show the type's description kept with the bond. Per type, the
    // first bond stored (lowest code) receives it; nothing is reported when this cannot be written.
    if (DM->emTransacao())
        return;
    try {
        TransacaoGravacao transacao(*DM);
        if (!transacao.ativa())
            return;
        QSqlQuery q(DM->Conexao());
        // If bonds 4 and 9 are both of type 2, only bond 4 is updated. For a type without bonds
        // MIN gives NULL, which equals no code, so no row changes and the statement still
        // succeeds.
        q.prepare(QStringLiteral("UPDATE TCEMT_RPPS_TITULO SET TIPOTITULONOME = ? WHERE CODIGO = (SELECT "
                                 "MIN(CODIGO) FROM TCEMT_RPPS_TITULO WHERE TIPOTITULO = ?)"));
        for (int i = 0; i < tipos.quantidade(); ++i) {
            bool ok = false;
            // A type whose code is not a number is skipped before any value is bound, so the next
            // turn starts with both parameters free.
            const int codigo = tipos.texto(i, QStringLiteral("TTPUB_CODIGO")).trimmed().toInt(&ok);
            if (!ok)
                continue;
            // The values are bound in the order of the question marks: description, cut to 100
            // characters, then type code.
            q.addBindValue(tipos.texto(i, QStringLiteral("TTPUB_DESCRICAO")).left(100));
            q.addBindValue(codigo);
            if (!q.exec())
                return; // the guard rolls back
        }
        // Reached only when every update succeeded; leaving the block earlier drops them all.
        transacao.confirmar();
    } catch (...) {
        // Not reported: the names serve only the lookups.
    }
}

// Refuses nothing: it only copies the chosen type's description into the row, so that the bond
// carries it without the reference file.
bool TFrmRPPSTitulo::verificarRegistro()
{
    // A type the court table lacks is shown by its code: the name kept with the bond stays as it is.
    if (!FormEdicao::valorForaDaListaEscolhido(ComboTipoTitulo))
        edicao()->definirCampo(&cadeia(), QStringLiteral("TIPOTITULONOME"), ComboTipoTitulo->currentText());
    return true;
}

// ---- custodians, documents and movements ------------------------------------------------------------------

TFrmRPPSTitulo_Custodiante::TFrmRPPSTitulo_Custodiante(QWidget *parent)
    : TFrmCadastroTitulo(descricaoRPPSTituloCustodiante(), QStringLiteral("Instituicao_Custodiante"),
                         QStringLiteral("TPUBSCUST_"), parent)
{
    somenteDigitos(QStringLiteral("ANO"));
}

TFrmRPPSTitulo_Doc::TFrmRPPSTitulo_Doc(QWidget *parent)
    : TFrmCadastroTitulo(descricaoRPPSTituloDoc(), QStringLiteral("NOME"), QStringLiteral("TPUBSDOC_"),
                         parent)
{
    ComboTipoDoc = qobject_cast<QComboBox *>(controle(QStringLiteral("TIPODOC")));
    somenteDigitos(QStringLiteral("ANO"));
}

void TFrmRPPSTitulo_Doc::aoMostrar()
{
    // The base call must stay, since it sets the folder this form's attachments are copied to.
    TFrmCadastroTitulo::aoMostrar();
    ComboTipoDoc->clear();
    try {
        // The texts and values come ready from tiposDocumentoTitulo and are not put together here.
        const QList<ItemLista> tipos = tiposDocumentoTitulo(
            tabelaReferencia(pastaReferencia(), QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML")));
        for (const ItemLista &item : tipos)
            ComboTipoDoc->addItem(item.texto, item.valor);
    } catch (...) {
        AppException(std::current_exception());
    }
    // The limit must not fall below 1 when the read failed and the list is empty.
    ComboTipoDoc->setMaxVisibleItems(std::max(1, ComboTipoDoc->count()));
    ComboTipoDoc->setCurrentIndex(-1);
}

TFrmRPPSTitulo_Mov::TFrmRPPSTitulo_Mov(QWidget *parent)
    : TFrmCadastroTitulo(descricaoRPPSTituloMov(), QStringLiteral("NOME"), QString(), parent)
{
    // Movements have no attachments, as the empty prefix shows, so the digit-only year is all this
    // form adds.
    somenteDigitos(QStringLiteral("ANO"));
}
