/*
 * Lets the user pick a revenue code from an XML reference table held in memory. The first showing
 * and each search both go through carregar(), which replaces the whole table, and then put a
 * filter built on passa() over it. The opener must set the folder, the restriction and the search
 * text before the first showing. Enter and a double click leave through escolher(), which may
 * refuse the row.
 */
#include "UPesqReceitasTCE.h"

#include "AppException.h"
#include "ErroAplicacao.h"
#include "GradeDados.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

const QString CODIGO = QStringLiteral("ESPRC_CODIGO");
const QString DESCRICAO = QStringLiteral("ESPRC_DESCRICAO");
const QString TIPO_CONTA = QStringLiteral("ESPRC_TIPO_CONTA");

DialogoSelecao::Configuracao configuracaoPesqReceitasTCE()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmPesqReceitasTCE");
    c.nomeTabela = QStringLiteral("CdsReceitas");
    c.titulo = QStringLiteral("Pesquisar Receitas TCE");
    c.enterConfirma = true; // Enter reaches escolher(), which keeps to analytic codes
    return c;
}

} // namespace

TFrmPesqReceitasTCE::TFrmPesqReceitasTCE(QWidget *parent)
    : DialogoSelecao(configuracaoPesqReceitasTCE(), parent)
{
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    // An auto-default button can be pressed by the dialog itself on Enter, while Enter in the
    // search field already searches through returnPressed.
    BtnPesquisar->setAutoDefault(false);
    auto *linha = new QHBoxLayout;
    linha->addWidget(EdtPesquisa, 1);
    linha->addWidget(BtnPesquisar);
    areaSuperior()->addLayout(linha);

    LblRodape = new QLabel(
        QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."), this);
    LblRodape->setObjectName(QStringLiteral("LblRodape"));
    areaInferior()->addWidget(LblRodape);

    definirColunas({{CODIGO, QStringLiteral("Rúbrica da Receita")},
                    {DESCRICAO, QStringLiteral("Descrição da Receita")}});

    // A double click and Enter go through the test of analytic codes; the button confirms any row.
    disconnect(grade(), &GradeDados::confirmado, this, &DialogoSelecao::confirmar);
    // The link to confirmar() is cut first; if it stayed, the same signal would also accept a row
    // that escolher() refuses.
    connect(grade(), &GradeDados::confirmado, this, &TFrmPesqReceitasTCE::escolher);
    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmPesqReceitasTCE::pesquisar);
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmPesqReceitasTCE::pesquisar);
    resize(720, 480);
}

void TFrmPesqReceitasTCE::carregar()
{
    const QString arquivo = SistemaArquivos::caminhoReal(SistemaArquivos::juntar(PastaReferencia, ARQUIVO));
    // Read into a local table, so a failed read or a missing field throws before the list on
    // screen is touched.
    TabelaMemoria lida = lerTabelaReferencia(PastaReferencia, ARQUIVO);
    // passa() uses field positions as indexes without testing them, so the fields must be proved
    // present here.
    for (const QString &campo : {CODIGO, DESCRICAO, TIPO_CONTA})
        if (!lida.temCampo(campo))
            throw ErroAplicacao(QStringLiteral("O arquivo %1 não tem o campo %2.").arg(arquivo, campo));
    lida.nome = QStringLiteral("CdsReceitas");
    lida.ordenar({CODIGO});
    CdsReceitas() = std::move(lida);
    recarregar();
}

// Both tests must pass. With restriction "9.7" and text "iptu", code "9.7.1" described as "Dedução
// IPTU" passes, while "1.1.1" fails on the restriction whatever its description.
bool TFrmPesqReceitasTCE::passa(const TabelaMemoria &t, int linhaFisica, const QString &texto,
                                const QString &restricao)
{
    const auto &valores = t.linhaFisica(linhaFisica).valores;
    const QString codigo = valores[size_t(t.indiceCampo(CODIGO))].toString();
    if (!restricao.isEmpty() && !codigo.startsWith(restricao, Qt::CaseInsensitive))
        return false;
    if (texto.isEmpty())
        return true;
    const QString descricao = valores[size_t(t.indiceCampo(DESCRICAO))].toString();
    return codigo.contains(texto, Qt::CaseInsensitive) || descricao.toUpper().contains(texto.toUpper());
}

void TFrmPesqReceitasTCE::pesquisar()
{
    try {
        // The file is read again on every search; when that fails, the previous rows and filter
        // stay.
        carregar();
    } catch (...) {
        AppException(std::current_exception());
        return;
    }
    const QString texto = EdtPesquisa->text();
    if (texto.isEmpty())
        return; // every row, unfiltered
    // Copied into the filter, which the table keeps after this method returns.
    const QString restricao = FiltroRecDeduz;
    CdsReceitas().definirFiltro(
        [texto, restricao](const TabelaMemoria &t, int linha) { return passa(t, linha, texto, restricao); });
    // carregar() refreshed the list before the filter existed, so it is refreshed again.
    recarregar();
}

void TFrmPesqReceitasTCE::escolher()
{
    if (!temLinhaAtual())
        return;
    // A type made only of spaces counts as empty, and the dialog stays open for another choice.
    if (texto(TIPO_CONTA).trimmed().isEmpty()) {
        notificador().mensagem(QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!"),
                               TipoMensagem::Aviso, QStringLiteral("Atenção"));
        return;
    }
    confirmar();
}

void TFrmPesqReceitasTCE::showEvent(QShowEvent *event)
{
    DialogoSelecao::showEvent(event);
    // Later show events neither read the file again nor overwrite what the user typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    try {
        carregar();
    } catch (...) {
        AppException(std::current_exception());
        // Queued, because the dialog is still being shown at this point; it closes once the event
        // loop runs.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The opener's restriction is on from the start.
    if (!FiltroRecDeduz.isEmpty()) {
        const QString restricao = FiltroRecDeduz;
        CdsReceitas().definirFiltro(
            [restricao](const TabelaMemoria &t, int linha) { return passa(t, linha, QString(), restricao); });
        recarregar();
    }
    EdtPesquisa->setText(CodigoPesquisa);
    EdtPesquisa->setFocus();
}
