/*
 * Edits the court code of each write-off type in use, in a modal grid over a data chain the dialog
 * owns. The first show reads the chain, ties the model to it and the grid to the model, then loads
 * the court's descriptions; the status line matches the current row's code to them each time that
 * row changes. A code typed in a cell and one chosen with F2 both end in the same chain, so they
 * are saved or dropped together. Saving first closes the open cell, while leaving cancels the
 * pending changes, rolls back an open transaction and closes the chain.
 */
#include "URelacionarBaixa.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "DialogoLocal.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "Fundo.h"
#include "GradeDados.h"
#include "ListaContas.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "ResultadoModal.h"
#include "SistemaArquivos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace
{

const QString CODIGO_TCE = QStringLiteral("CODIGO_TCE_BAI");
const QString CODIGO_BAIXA = QStringLiteral("CODIGO_BAI");
const QString DESCRICAO = QStringLiteral("DESCRICAO_BAI");
const QString PREFIXO_STATUS = QStringLiteral("TCE-MT: ");

// The write-off types that at least one asset movement uses, by type code; a change finds its row by the
// type code alone, and the list takes no new rows.
DescricaoCadeia cadeiaBaixas()
{
    DescricaoCadeia d;
    d.nome = QStringLiteral("cdsBAI");
    // ORDER BY 2 sorts by the second selected column, CODIGO_BAI, so moving columns in the SELECT
    // would change the order of the rows.
    d.comando = QStringLiteral("SELECT B.CODIGO_TCE_BAI, B.CODIGO_BAI, B.DESCRICAO_BAI\n"
                               "FROM PT_CADBAI B\n"
                               "WHERE\n"
                               " (B.CODIGO_BAI IN (SELECT P.CODIGO_BAI_MOV FROM PT_MOVBEM P))\n"
                               "ORDER BY 2");
    d.tabelaAtualizacao = QStringLiteral("PT_CADBAI");
    d.camposChave = {CODIGO_BAIXA};
    d.recusaNovo = true;
    return d;
}

// The grid's rows alternate two colours; the modality cell is red while it is empty, white once filled.
class ModeloBaixas : public ModeloTabela
{
  public:
    using ModeloTabela::ModeloTabela;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Column 0 is the modality because FormShow lists CODIGO_TCE first; a new column order
        // there needs a change here too. Blanks alone count as empty. The other cells, roles and a
        // model still without a table fall through to the base class.
        if (role == Qt::BackgroundRole && index.isValid() && index.column() == 0 && tabela()) {
            const bool vazio = tabela()->texto(index.row(), CODIGO_TCE).trimmed().isEmpty();
            return QColor(vazio ? Qt::red : Qt::white);
        }
        return ModeloTabela::data(index, role);
    }
};

// Reads a code as a number so that leading zeros and outer blanks do not matter: " 03" gives 3. An
// empty text or "3A" gives no value rather than 0, which keeps an unreadable code apart from a
// real zero.
std::optional<qlonglong> numero(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

} // namespace

TFrmRelacionarBaixa::TFrmRelacionarBaixa(QWidget *parent)
    : QDialog(parent), m_cadeia(std::make_unique<CadeiaDados>(*DM, cadeiaBaixas()))
{
    setObjectName(QStringLiteral("FrmRelacionarBaixa"));
    setWindowTitle(QStringLiteral("Relacionamento dos Tipos de Contas de Baixas Patrimoniais"));
    setModal(true);
    m_edicao = new FormEdicao(this);
    m_edicao->adicionarCadeia(m_cadeia.get());

    LblTitulo = criarTitulo(QStringLiteral("Relação de Tipo de Baixas"), this);

    m_modelo = new ModeloBaixas(this);
    m_modelo->definirCores({QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xF9, 0xF9, 0xF7)});
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The filter lets the dialog see the grid's keys before the grid does, which eventFilter needs
    // for F2.
    DBGrid1->installEventFilter(this);
    m_edicao->acompanharGrade(DBGrid1);

    LblStatus = new QLabel(PREFIXO_STATUS, this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));

    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    // A QDialog makes its push buttons auto-default, and Enter pressed in the grid could then
    // click one of them.
    for (QPushButton *b : {btnOK, btncancelar})
        b->setAutoDefault(false);

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    dicas->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    dicas->addStretch(1);
    dicas->addWidget(btnOK);
    dicas->addWidget(btncancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitulo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LblStatus);
    layout->addLayout(dicas);
    resize(760, 520);

    connect(DBGrid1, &GradeDados::atualMudou, this, [this] { mostrarDescricao(); });
    connect(btnOK, &QPushButton::clicked, this, &TFrmRelacionarBaixa::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFrmRelacionarBaixa::btncancelarClick);
}

TFrmRelacionarBaixa::~TFrmRelacionarBaixa()
{
    // The grid goes before the model and the chain it shows.
    delete DBGrid1;
}

void TFrmRelacionarBaixa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once, and loading again would reopen the chain over codes
    // not yet saved.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmRelacionarBaixa::FormShow()
{
    // The chain and the description file are guarded apart: an error in one is reported and the
    // other is still tried. Of the three columns only CODIGO_TCE is left out of the read-only
    // list, so it is the one open to typing once the model is made editable.
    try {
        m_cadeia->reabrir();
        FormEdicao::definirSomenteLeitura(m_cadeia->tabela(), {CODIGO_BAIXA, DESCRICAO});
        m_modelo->definirCadeia(m_cadeia.get(), {{CODIGO_TCE}, {CODIGO_BAIXA}, {DESCRICAO}});
        m_modelo->definirEditavel(true);
        DBGrid1->definirModelo(m_modelo);
    } catch (...) {
        AppException(std::current_exception());
    }
    // Starting from an empty table means that a missing or unreadable file leaves no old
    // descriptions behind, and the lookup then returns an empty text.
    m_descricoes = TabelaMemoria();
    const QString arquivo = SistemaArquivos::caminhoReal(
        SistemaArquivos::juntar(CaminhoDB(QStringLiteral("TD")), ARQUIVO_DESCRICOES));
    if (SistemaArquivos::existeArquivo(arquivo)) {
        try {
            m_descricoes = lerPacote(arquivo);
        } catch (...) {
            AppException(std::current_exception());
        }
    } else {
        notificador().mensagem(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\n"
                                              "Arquivos Auxiliares (Tolvex)\n\nInstale a Atualização "),
                               TipoMensagem::Informacao, QStringLiteral("ATENÇÃO"));
    }
    mostrarDescricao();
}

QString TFrmRelacionarBaixa::descricaoDoCodigo(const TabelaMemoria &descricoes, const QString &codigo)
{
    const auto procurado = numero(codigo);
    const int colCodigo = descricoes.indiceCampo(QStringLiteral("CODIGO"));
    const int colDescricao = descricoes.indiceCampo(QStringLiteral("DESCRICAO"));
    // The check on procurado must come before the loop: two empty optionals compare equal, so a
    // blank code would otherwise match the first row whose own code is unreadable.
    if (!procurado || colCodigo < 0 || colDescricao < 0)
        return {};
    // The first match wins when a code is repeated. With rows "01", "02" and "03", the code "3"
    // becomes 3, fails against 1 and 2, and returns the description at index 2.
    for (int i = 0; i < descricoes.quantidade(); ++i)
        if (numero(descricoes.texto(i, colCodigo)) == procurado)
            return descricoes.texto(i, colDescricao);
    return {};
}

void TFrmRelacionarBaixa::mostrarDescricao()
{
    const TabelaMemoria &t = m_cadeia->tabela();
    const int linha = t.atual();
    // With no current row, as in an empty list, the code stays blank; the label is then cleared
    // whole, prefix included.
    const QString codigo = linha >= 0 && linha < t.quantidade() ? t.texto(linha, CODIGO_TCE) : QString();
    const QString descricao = descricaoDoCodigo(m_descricoes, codigo);
    LblStatus->setText(descricao.isEmpty() ? QString() : PREFIXO_STATUS + descricao);
}

void TFrmRelacionarBaixa::localizarVinculo()
{
    TabelaMemoria &t = m_cadeia->tabela();
    const int linha = t.atual();
    if (linha < 0 || linha >= t.quantidade())
        return;
    DialogoLocal<TFrmListaContas> dlg(this);
    dlg->definirTitulo(QStringLiteral("Tipos de Baixas de Bens"));
    dlg->lblStatus->setText(t.texto(linha, CODIGO_BAIXA) + QStringLiteral(" - ") + t.texto(linha, DESCRICAO));
    try {
        // A failure to get the folder is reported, but the list still opens.
        dlg->PastaReferencia = VerSeTemProgAplic();
    } catch (...) {
        AppException(std::current_exception());
    }
    // Both leaving the list without Ok and an Ok over an empty list keep the row's code as it was.
    if (FormBackShowModal(dlg.dialogo()) != ResultadoModal::Ok || dlg->cdsXML().vazia())
        return;
    // The choice waits with the other changes until "&Salvar".
    m_edicao->definirCampo(m_cadeia.get(), CODIGO_TCE, dlg->CODIGO_BAIXA);
    mostrarDescricao();
}

void TFrmRelacionarBaixa::btnOKClick()
{
    // A cell still being edited must be closed first, so that its value is part of what is saved;
    // when it cannot be closed, nothing is written.
    if (!m_edicao->encerrarEdicaoGrades())
        return;
    const QString erro = QStringLiteral("Erro ao Salvar a Alteração!");
    bool salvo = false;
    try {
        // A refused row or a failed commit rolls back and shows the error; the changes stay pending.
        salvo = m_cadeia->salvar(erro, QStringLiteral("Erro"));
    } catch (const ErroAplicacao &e) {
        // The rollback comes before the message, so no transaction stays open while the user reads
        // it. The check is needed because the error may come when none is open.
        if (DM->emTransacao())
            DM->desfazerTransacao();
        notificador().mensagem(erro + QStringLiteral("\n\n") + e.mensagem(), TipoMensagem::Erro,
                               QStringLiteral("Erro"));
        return;
    } catch (...) {
        if (DM->emTransacao())
            DM->desfazerTransacao();
        AppException(std::current_exception());
        return;
    }
    if (!salvo)
        return;
    m_edicao->atualizarGrades();
    notificador().mensagem(QStringLiteral("Alteração Salva Com Sucesso!"), TipoMensagem::Informacao,
                           QString());
}

void TFrmRelacionarBaixa::btncancelarClick()
{
    reject();
}

// The "&Voltar" button, Escape and the close box all end here, as QDialog routes the last two
// through this virtual method. One object serves one showing, since the chain is closed here and
// showEvent loads only once.
void TFrmRelacionarBaixa::reject()
{
    // Whatever was changed and not saved goes with the form.
    DBGrid1->encerrarEdicao(false);
    m_cadeia->tabela().cancelarAlteracoes();
    if (DM->emTransacao())
        DM->desfazerTransacao();
    // Closing comes last because the steps above still work on the chain's table.
    m_cadeia->fechar();
    QDialog::reject();
}

bool TFrmRelacionarBaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes F2, so the grid does not act on it as well. While a cell is being
    // edited the key goes on to the grid, and the list cannot open over a half-typed code.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2 && !DBGrid1->editando()) {
        localizarVinculo();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
