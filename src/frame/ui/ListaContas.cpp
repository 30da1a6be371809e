/*
 * Fills a selection dialog with one of two reference tables, chosen by a pair of radio buttons.
 * The first showing finds the folder and loads the table; from then on a change of choice loads it
 * again. The same choice picks the file, the sort field and the field read on confirming, so these
 * stay in step.
 */
#include "ListaContas.h"

#include "ErroAplicacao.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

DialogoSelecao::Configuracao configuracaoListaContas()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmListaContas");
    c.nomeTabela = QStringLiteral("cdsXML");
    c.titulo = QStringLiteral("Tipos de Contas de Bens");
    c.legendaConfirmar = QStringLiteral("&OK");
    c.legendaCancelar = QStringLiteral("&Voltar");
    c.caixaFechar = false;
    c.enterConfirma = true;
    c.cores = CoresGrade::listaContas();
    return c;
}

} // namespace

// Returns a reference, so a caller assigns the lookup through it; one function serves all the
// dialogs.
std::function<QString()> &TFrmListaContas::localizadorPastaReferencia()
{
    static std::function<QString()> localizador;
    return localizador;
}

TFrmListaContas::TFrmListaContas(QWidget *parent) : DialogoSelecao(configuracaoListaContas(), parent)
{
    rotuloTitulo()->setObjectName(QStringLiteral("lblTitulo"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    rgTipoBens = new QGroupBox(QStringLiteral("Tipo de Bens"), this);
    rgTipoBens->setObjectName(QStringLiteral("rgTipoBens"));
    rbMoveis = new QRadioButton(QStringLiteral("Móveis"), rgTipoBens);
    rbImoveis = new QRadioButton(QStringLiteral("Imóveis"), rgTipoBens);
    rbMoveis->setChecked(true);
    auto *opcoes = new QHBoxLayout(rgTipoBens);
    opcoes->addWidget(rbMoveis);
    opcoes->addWidget(rbImoveis);
    opcoes->addStretch();

    areaSuperior()->addWidget(lblStatus);
    areaSuperior()->addWidget(rgTipoBens);

    // The two buttons exclude each other, so listening to one catches each change once; before the
    // first load a change only sets the choice.
    connect(rbImoveis, &QRadioButton::toggled, this, [this] {
        if (m_carregada)
            carregar();
    });
}

bool TFrmListaContas::imoveis() const
{
    return rbImoveis->isChecked();
}

QString TFrmListaContas::campoCodigo() const
{
    return imoveis() ? QStringLiteral("MBXIMOV_CODIGO") : QStringLiteral("MBXMOV_CODIGO");
}

void TFrmListaContas::carregar()
{
    // Set before reading, so a failed load is not tried again at the next showing, only by a
    // change of choice.
    m_carregada = true;
    TabelaMemoria &t = cdsXML();
    try {
        const QString arquivo = SistemaArquivos::caminhoReal(
            SistemaArquivos::juntar(PastaReferencia, imoveis() ? ARQUIVO_IMOVEIS : ARQUIVO_MOVEIS));
        TabelaMemoria lida = lerPacote(arquivo);
        lida.nome = QStringLiteral("cdsXML");
        lida.ordenar({campoCodigo()});
        t = std::move(lida);
    } catch (const ErroAplicacao &e) {
        // Without this the rows of the earlier choice would stay under the new one.
        t = TabelaMemoria();
        t.nome = QStringLiteral("cdsXML");
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
    recarregar();
}

void TFrmListaContas::showEvent(QShowEvent *event)
{
    DialogoSelecao::showEvent(event);
    if (m_carregada)
        return;
    // An empty std::function throws when called, hence the test.
    if (PastaReferencia.isEmpty() && localizadorPastaReferencia())
        PastaReferencia = localizadorPastaReferencia()();
    carregar();
}

void TFrmListaContas::aoConfirmar()
{
    // After a failed load there is no row, so the code becomes empty.
    CODIGO_BAIXA = temLinhaAtual() && tabela().temCampo(campoCodigo()) ? texto(campoCodigo()) : QString();
}
