#include "UImportaXLS.h"

#include "Aplicacao.h"
#include "AvisosSemEspera.h"
#include "CaminhoDB.h"
#include "DialogoArquivo.h"
#include "ErroAplicacao.h"
#include "ImportaXLS.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TfrmImportaXLS::TfrmImportaXLS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportaXLS"));
    setWindowTitle(QStringLiteral("Importador XLS para XML"));
    setModal(true);

    CbSelecao = new QComboBox(this);
    CbSelecao->setObjectName(QStringLiteral("CbSelecao"));
    CbSelecao->setEditable(true);
    CbSelecao->addItems({QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
                         QStringLiteral("DESTINACAO_RECURSO_IDUSO_2017.xlsx"),
                         QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"),
                         QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx"),
                         QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx")});
    CbSelecao->setCurrentIndex(-1);
    // Leaving the box (or picking an entry) points the path at the file of that name.
    connect(CbSelecao, &QComboBox::activated, this, [this] { CbSelecaoExit(); });
    CbSelecao->installEventFilter(this);

    EdCaminho = new QLineEdit(this);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    // A path typed by the user is theirs, as one chosen with the browse button; cleared, it is free again.
    connect(EdCaminho, &QLineEdit::textEdited, this,
            [this](const QString &texto) { m_caminhoEscolhido = !texto.trimmed().isEmpty(); });
    BitLocalizar = new QToolButton(this);
    BitLocalizar->setObjectName(QStringLiteral("BitLocalizar"));
    BitLocalizar->setText(QStringLiteral("..."));
    connect(BitLocalizar, &QToolButton::clicked, this, [this] { BitLocalizarClick(); });
    EdSalvar = new QLineEdit(this);
    EdSalvar->setObjectName(QStringLiteral("EdSalvar"));
    // The reference folder is where the tables go unless the user types another folder.

    auto *instrucao = new QLabel(
        QStringLiteral("Copie as tabelas vigentes publicadas pelo TCE-MT para as abas da planilha, escolha o "
                       "nome da tabela e importe-a."),
        this);
    instrucao->setWordWrap(true);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setValue(0);
    LabStatus = new QLabel(this);
    LabStatus->setObjectName(QStringLiteral("LabStatus"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    BitCriar = new QPushButton(QStringLiteral("Criar XML Unificado"), this);
    BitCriar->setObjectName(QStringLiteral("BitCriar"));
    BitAgis = new QPushButton(QStringLiteral("Gerar Arquivos XML"), this);
    BitAgis->setObjectName(QStringLiteral("BitAgis"));
    BitSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BitSair->setObjectName(QStringLiteral("BitSair"));
    BitCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    BitCancelar->setEnabled(false);
    connect(BitCancelar, &QPushButton::clicked, this, [this] { m_pararPedido = m_executando; });
    connect(BitCriar, &QPushButton::clicked, this, [this] { BitCriarClick(); });
    connect(BitAgis, &QPushButton::clicked, this, [this] { BitAgisClick(); });
    connect(BitSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *linhaCaminho = new QHBoxLayout;
    linhaCaminho->addWidget(EdCaminho, 1);
    linhaCaminho->addWidget(BitLocalizar);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitCriar);
    botoes->addStretch();
    botoes->addWidget(BitAgis);
    botoes->addWidget(BitCancelar);
    botoes->addWidget(BitSair);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(CbSelecao);
    tudo->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo XLS"), this));
    tudo->addLayout(linhaCaminho);
    tudo->addWidget(new QLabel(QStringLiteral("Salvar Arquivo em: "), this));
    tudo->addWidget(EdSalvar);
    tudo->addWidget(instrucao);
    tudo->addWidget(Progresso);
    tudo->addWidget(LabStatus);
    tudo->addLayout(botoes);
    tudo->addWidget(StatusBar);
    resize(560, 320);

    m_escolherArquivo = [this] {
        return escolherArquivo(this, QString(), QFileInfo(EdCaminho->text()).path(),
                               QStringLiteral("Arquivos do Execel (*.xlsx *.xls)"));
    };
}

void TfrmImportaXLS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

bool TfrmImportaXLS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == CbSelecao && evento->type() == QEvent::FocusOut)
        CbSelecaoExit();
    return QDialog::eventFilter(objeto, evento);
}

void TfrmImportaXLS::FormShow()
{
    try {
        // The reference folder as the program reads it (a relative one is the program folder's), so that a
        // converted table goes where the program looks for it, wherever the program was started from.
        if (SistemaArquivos::existeArquivo(SistemaArquivos::pastaPrograma() + ARQUIVO_PARAMETROS_APLIC))
            EdSalvar->setText(pastaReferenciaGuardada());
        EdCaminho->setText(SistemaArquivos::caminhoExibido(CaminhoDB(QStringLiteral("TD")) +
                                                           QStringLiteral("Plano_de_Contas_PCASP_MT.xls")));
        m_caminhoEscolhido = false;
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
}

void TfrmImportaXLS::CbSelecaoExit()
{
    // The spreadsheet of the chosen name is looked for in the folder last used for spreadsheets, unless the
    // user chose the file: a file chosen before or after the name stays the one converted. Focus leaves
    // the box also when a run turns the buttons off; that never touches the path.
    if (m_executando || m_caminhoEscolhido || CbSelecao->currentText().trimmed().isEmpty())
        return;
    const QString texto = EdCaminho->text();
    const int barra = std::max(texto.lastIndexOf(QLatin1Char('/')), texto.lastIndexOf(QLatin1Char('\\')));
    EdCaminho->setText((barra >= 0 ? texto.left(barra + 1) : QString()) + CbSelecao->currentText());
}

void TfrmImportaXLS::BitLocalizarClick()
{
    const QString arquivo = m_escolherArquivo ? m_escolherArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    EdCaminho->setText(SistemaArquivos::caminhoExibido(arquivo));
    m_caminhoEscolhido = true;
    EdCaminho->setFocus();
}

AcompanhamentoImportacao TfrmImportaXLS::acompanhamento()
{
    // The work runs on this thread: every report lets the window paint and answer (at most every 50 ms, so
    // that a sheet of many rows is not slowed by it), while the buttons stay off until it ends.
    auto eventos = [relogio = std::make_shared<QElapsedTimer>()](bool agora) {
        if (!agora && relogio->isValid() && relogio->elapsed() < 50)
            return;
        relogio->start();
        Aplicacao::processarEventos();
    };
    AcompanhamentoImportacao a;
    a.status = [this, eventos](const QString &t) {
        LabStatus->setText(t);
        eventos(true);
    };
    a.barra = [this](const QString &t) { StatusBar->showMessage(t); };
    // A total of 0 shows the bar as busy: the reading of an .xls does not know how far it is.
    a.total = [this, eventos](int n) {
        Progresso->setMaximum(std::max(0, n));
        Progresso->setValue(0);
        eventos(false);
    };
    a.posicao = [this, eventos](int n) {
        if (Progresso->maximum() > 0)
            Progresso->setValue(std::min(n, Progresso->maximum()));
        eventos(false);
    };
    // The reading asks at every piece, and every 1024 entries (or 1 MB) of an archive's list as it checks
    // them, just after it reported its progress; the clicks reach the flag while the reports let the window
    // answer.
    a.parar = [this] { return m_pararPedido; };
    return a;
}

void TfrmImportaXLS::executar(const std::function<ResultadoImportacao()> &trabalho, bool cancelavel)
{
    if (m_executando)
        return;
    // On before the buttons go off: focus leaving the name box then must not move the path.
    m_executando = true;
    m_cancelavel = cancelavel;
    m_pararPedido = m_fecharAoTerminar = false;
    const QList<QWidget *> botoes{BitAgis, BitCriar, BitSair, BitLocalizar, CbSelecao};
    for (QWidget *b : botoes)
        b->setEnabled(false);
    BitCancelar->setEnabled(cancelavel);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The notices opened beside the work go with it, before its closing message.
    AvisosDoTrabalho avisos;
    const ResultadoImportacao r = trabalho();
    avisos.fecharAvisos();
    QApplication::restoreOverrideCursor();
    BitCancelar->setEnabled(false);
    for (QWidget *b : botoes)
        b->setEnabled(true);
    m_executando = false;
    if (Progresso->maximum() == 0)
        Progresso->setMaximum(1);
    LabStatus->clear();
    // The work has returned, so it holds nothing: the .xls reader is ended, the packet in the folder is
    // whole (replaced or left as it was), no event processing of the work is under this call and the run's
    // buttons and cursor are back. Its end is said here however it ended: written, refused, or cancelled by
    // "Cancelar", by a close the user confirmed ("Sim" to the question) or by a stop from outside (then on
    // standard error, where messages go once such a stop was asked for). Closed during the run, the dialog
    // goes once the message is read.
    notificador().mensagem(r.mensagem, r.gravado ? TipoMensagem::Informacao : TipoMensagem::Aviso);
    if (m_fecharAoTerminar)
        QDialog::reject();
}

void TfrmImportaXLS::reject()
{
    if (!m_executando) {
        QDialog::reject();
        return;
    }
    // The question runs inside the work's own event processing: the work waits for the answer.
    if (!confirmarInterrupcao(*this))
        return;
    m_pararPedido = m_fecharAoTerminar = true;
}

QString TfrmImportaXLS::avisoEmAndamento() const
{
    return QStringLiteral("A importação da planilha está em andamento.");
}

QString TfrmImportaXLS::perguntaAoInterromper() const
{
    return m_cancelavel ? avisoEmAndamento() + QStringLiteral("\rDeseja cancelar a importação?") : QString();
}

void TfrmImportaXLS::BitAgisClick()
{
    const QString selecao = CbSelecao->currentText(), planilha = EdCaminho->text(), pasta = EdSalvar->text();
    executar([&] { return converterPlanilha(selecao, planilha, pasta, acompanhamento()); }, true);
}

void TfrmImportaXLS::BitCriarClick()
{
    executar([this] { return criarUnificado(CbSelecao->currentText(), EdSalvar->text(), acompanhamento()); },
             false);
}
