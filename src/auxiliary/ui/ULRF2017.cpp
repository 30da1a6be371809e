/*
 * Turns the bimester, entities, files and folder picked on a form into one call of
 * gerarArquivosLRF. The first show loads the entity list and the remembered choices; the confirm
 * button checks the input, builds the period and passes callbacks that feed the progress bars and
 * memos. The run stays inside that click handler and lets window events in between files, so
 * closeEvent and the run talk through m_gerando and m_pararPedido. The folder and bimester are
 * saved on an accepted close, or by the destructor if no close came first.
 */
#include "ULRF2017.h"

#include "Aplicacao.h"
#include "ArquivoIni.h"
#include "ArquivosLRF.h"
#include "AvisosSemEspera.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "DialogoArquivo.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "Notificador.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The boxes in the order the form shows them.
const QStringList LEGENDAS_ARQUIVOS = {
    QStringLiteral("Ded_orcd.txt"), QStringLiteral("Ded_rzda.txt"), QStringLiteral("Des_orcd.txt"),
    QStringLiteral("Des_rzda.txt"), QStringLiteral("Dfs_orcd.txt"), QStringLiteral("Dfs_rzda.txt"),
    QStringLiteral("Div_rzda.txt"), QStringLiteral("Dpr_orcd.txt"), QStringLiteral("Dpr_rzda.txt"),
    QStringLiteral("Dso_orcd.txt"), QStringLiteral("Dsa_orcd.txt"), QStringLiteral("Rec_orcd.txt"),
    QStringLiteral("Rec_rzda.txt")};

} // namespace

// Only builds the widgets and their connections; the database and the INI file are not read until
// the first showEvent.
TFrmLRF2017::TFrmLRF2017(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLRF2017"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos da LRF Cidadão"));
    // Closing only hides the form: whoever opened it frees it (the main window, once the close is accepted
    // and no run of the form is on the stack).

    auto *titulo = criarTitulo(QStringLiteral("Gerador de Arquivos TXT (LRF Cidadão 2017)"), this);

    cbBimestre = new QComboBox(this);
    cbBimestre->setObjectName(QStringLiteral("cbBimestre"));
    // The item index is the bimester minus one, so index 2 is "3º Bim". Index -1 means none
    // chosen, which BtnConfirmaClick refuses.
    for (int b = 1; b <= 6; ++b)
        cbBimestre->addItem(QStringLiteral("%1º Bim").arg(b));
    cbBimestre->setCurrentIndex(-1);

    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));

    auto *grupoArquivos = new QGroupBox(this);
    auto *gradeArquivos = new QGridLayout(grupoArquivos);
    for (int i = 0; i < LEGENDAS_ARQUIVOS.size(); ++i) {
        auto *c = new QCheckBox(LEGENDAS_ARQUIVOS.at(i), grupoArquivos);
        c->setChecked(true);
        // The map is keyed by the caption, which is also the file name handed to the generator, so
        // changing a caption changes what is requested.
        caixas.insert(LEGENDAS_ARQUIVOS.at(i), c);
        // Fills seven rows downwards, then the next column: box 9 goes to row 9 % 7 = 2, column 9
        // / 7 = 1. Row 7 stays free for CheckTodos, which spans both columns.
        gradeArquivos->addWidget(c, i % 7, i / 7);
    }
    CheckTodos = new QCheckBox(QStringLiteral("Marca/Desmarca Todos"), grupoArquivos);
    CheckTodos->setObjectName(QStringLiteral("CheckTodos"));
    CheckTodos->setChecked(true);
    gradeArquivos->addWidget(CheckTodos, 7, 0, 1, 2);
    // clicked answers the user's click only, so a setChecked from code does not run
    // CheckTodosClick.
    connect(CheckTodos, &QCheckBox::clicked, this, [this] { CheckTodosClick(); });

    EdDiretorio = new QLineEdit(this);
    EdDiretorio->setObjectName(QStringLiteral("EdDiretorio"));
    SB = new QToolButton(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setText(QStringLiteral("..."));
    connect(SB, &QToolButton::clicked, this, [this] { SBClick(); });

    PrBar = new QProgressBar(this);
    PrBar->setObjectName(QStringLiteral("PrBar"));
    PBAR2 = new QProgressBar(this);
    PBAR2->setObjectName(QStringLiteral("PBAR2"));
    for (QProgressBar *b : {PrBar, PBAR2})
        b->setValue(0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->hide();

    BtnConfirma = new QPushButton(QStringLiteral("Iniciar Geração"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(BtnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Bimestre"), this));
    esquerda->addWidget(cbBimestre);
    esquerda->addWidget(new QLabel(QStringLiteral("Entidades"), this));
    esquerda->addWidget(Lista, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(grupoArquivos);
    direita->addWidget(new QLabel(QStringLiteral("   Diretório para criação dos arquivos:    "), this));
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(EdDiretorio, 1);
    linhaPasta->addWidget(SB);
    direita->addLayout(linhaPasta);
    direita->addWidget(PrBar);
    direita->addWidget(PBAR2);
    direita->addWidget(Memo1, 1);
    direita->addWidget(Memo2, 1);
    auto *meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addLayout(direita, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnFechar);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(titulo);
    tudo->addLayout(meio, 1);
    tudo->addLayout(botoes);

    // What a run switches off. Disabling the group box also disables the file boxes and CheckTodos
    // inside it; the bars and memos are left out so they can still be followed and scrolled.
    m_escolhas = {cbBimestre, Lista, grupoArquivos, EdDiretorio, SB, BtnConfirma, BtnFechar};

    // The default chooser reads EdDiretorio when it is called, so it is given the folder shown at
    // that moment. definirEscolhaPasta replaces it.
    m_escolherPasta = [this] {
        return escolherPasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"),
                             SistemaArquivos::caminhoReal(EdDiretorio->text()));
    };
}

TFrmLRF2017::~TFrmLRF2017()
{
    // Covers a form freed without an accepted close; after one, m_iniGravado makes this call do
    // nothing.
    GravaINI();
}

QString TFrmLRF2017::arquivoIni() const
{
    return CaminhoDB(QStringLiteral("D")) + ARQUIVO_INI;
}

void TFrmLRF2017::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the form reappears. Loading again would clear the ticks in
    // the list and put the stored folder and bimester over the user's.
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TFrmLRF2017::FormShow()
{
    try {
        CadeiaDados &cliente = DM->CdsCliente;
        cliente.reabrir();
        // With no client row the year stays empty; the form still opens, and BtnConfirmaClick
        // reports the invalid year when it fails to convert.
        AnoATU = cliente->vazia() ? QString() : cliente->texto(0, QStringLiteral("MEXER"));

        const TabelaMemoria t = ProvedorDados::consultar(
            DM->Conexao(), QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASCENDING"));
        // A first pass finds the longest entity code, because the padding of every line depends on
        // it. With codes 7 and 120 the width is 3 and Formato becomes "000".
        int largura = 0;
        for (int l = 0; l < t.quantidade(); ++l)
            largura = std::max(largura, int(t.texto(l, QStringLiteral("EMPRESA")).size()));
        Formato = QString(largura, QLatin1Char('0'));
        Lista->clear();
        for (int l = 0; l < t.quantidade(); ++l) {
            auto *item = new QListWidgetItem(STRZERO(t.texto(l, QStringLiteral("EMPRESA")), largura) +
                                                 QStringLiteral(" - ") + t.texto(l, QStringLiteral("NOME")),
                                             Lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The numeric code travels with the item, so entidadesMarcadas does not have to parse
            // it back out of the padded text.
            item->setData(Qt::UserRole, t.inteiro(l, QStringLiteral("EMPRESA")));
        }

        const ArquivoIni ini(arquivoIni());
        EdDiretorio->setText(ini.lerTexto(SECAO_INI, CHAVE_CAMINHO));
        const int bimestre = ini.lerInteiro(SECAO_INI, CHAVE_BIMESTRE, 0);
        // The stored value is the combo index, not the bimester number. Values outside 0 to 5,
        // such as -1 saved with nothing chosen, leave the box without a choice.
        cbBimestre->setCurrentIndex(bimestre >= 0 && bimestre < cbBimestre->count() ? bimestre : -1);
    } catch (const ErroBanco &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
}

void TFrmLRF2017::CheckTodosClick()
{
    // as_const keeps the loop from detaching the shared map, which would copy it.
    for (QCheckBox *c : std::as_const(caixas))
        c->setChecked(CheckTodos->isChecked());
}

void TFrmLRF2017::SBClick()
{
    // An empty answer keeps the folder already in the box.
    const QString pasta = m_escolherPasta ? m_escolherPasta() : QString();
    if (!pasta.isEmpty())
        EdDiretorio->setText(SistemaArquivos::pastaExibida(pasta));
}

// Follows the list's order, which is the query's order by EMPRESA.
QList<int> TFrmLRF2017::entidadesMarcadas() const
{
    QList<int> r;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->checkState() == Qt::Checked)
            r << Lista->item(i)->data(Qt::UserRole).toInt();
    return r;
}

void TFrmLRF2017::BtnConfirmaClick()
{
    // QMap iterates by key, so the files are passed in name order and not in screen order:
    // Dsa_orcd.txt comes before Dso_orcd.txt here, though its box is shown after it.
    QStringList marcados;
    for (auto i = caixas.cbegin(); i != caixas.cend(); ++i)
        if (i.value()->isChecked())
            marcados << i.key();
    // A maximum of 0 would turn the bar into Qt's busy indicator, hence at least 1 even when no
    // file is ticked.
    PBAR2->setMaximum(std::max(1, int(marcados.size())));
    PBAR2->setValue(0);

    if (cbBimestre->currentIndex() < 0) {
        notificador().mensagem(QStringLiteral("Escolha o Bimestre de Referência!"), TipoMensagem::Informacao,
                               QStringLiteral("Atenção"));
        return;
    }
    // After the warning the chooser opens at once, but the click ends there: the user has to
    // confirm again with the new folder.
    if (Empty(EdDiretorio->text()) || !SistemaArquivos::existePasta(EdDiretorio->text())) {
        notificador().mensagem(
            QStringLiteral("Local onde o Arquivo será gerado não informado ou não encontrado!"),
            TipoMensagem::Aviso, QStringLiteral("Atenção"));
        SBClick();
        return;
    }

    ParametrosLRF p;
    // A year that is not a number is thrown as ErroAplicacao so that it shares the message path of
    // periodoBimestre. Index 0 becomes bimester 1.
    try {
        bool ok = false;
        const int ano = AnoATU.trimmed().toInt(&ok);
        if (!ok)
            throw ErroAplicacao(QStringLiteral("Exercício inválido: \"%1\".").arg(AnoATU));
        p.periodo = periodoBimestre(cbBimestre->currentIndex() + 1, ano);
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        return;
    }
    p.entidades = entidadesMarcadas();
    Memo1->clear();
    Memo2->clear();

    // The memo's lines are shown as the files are written, the window's events running between them: until the
    // run ends the form neither closes (it and the lambdas below would be freed under the run) nor starts a
    // second run inside the first. A close asked meanwhile stops the run before its next file.
    m_pararPedido = false;
    // From here on a close is refused. The guard below switches the form back on even if an
    // exception not caught here leaves the method.
    definirGerando(true);
    const auto fim = qScopeGuard([this] { definirGerando(false); });
    // The notices opened beside the run go with it, before its closing message.
    AvisosDoTrabalho avisos;
    // These callbacks capture this form and run inside gerarArquivosLRF, so the form must outlive
    // that call; closeEvent sees to it by refusing to close.
    AcompanhamentoLRF a;
    a.mensagem = [this](const QString &t) { Memo1->appendPlainText(t); };
    a.sql = [this](const QString &arquivo, const ConsultaLRF &c) {
        // The values go to the database bound; the memo lists them after the text, for whoever checks a file.
        QStringList valores;
        // Dates are written as dd/MM/yyyy and other values as their plain text, in the order of
        // c.parametros, so they can be matched to the question marks of the statement.
        for (const QVariant &v : c.parametros)
            valores << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                       : v.toString());
        Memo2->appendPlainText(QStringLiteral(" \n-- ############ ") + arquivo.toUpper() +
                               QStringLiteral(") ############\n \n") + c.sql + QStringLiteral("\n-- ? = ") +
                               valores.join(QStringLiteral(", ")));
    };
    // Restarts the row bar with a new total; PBAR2 counts finished files and is not reset here.
    a.totalLinhas = [this](int n) {
        PrBar->setMaximum(std::max(1, n));
        PrBar->setValue(0);
    };
    a.linhaAtual = [this](int n) { PrBar->setValue(n); };
    a.arquivoConcluido = [this] { PBAR2->setValue(PBAR2->value() + 1); };
    // Between two files the window paints and answers; a close it took stops the run there.
    a.parar = [this] {
        // Events are handled before the flag is read: a close waiting in the queue sets
        // m_pararPedido in closeEvent and is seen in this same check, not one file later.
        Aplicacao::processarEventos();
        return m_pararPedido;
    };
    // The closing box comes once the run has ended: while it is open nothing is being written, and the form
    // may close and the session end.
    QString mensagem;
    // Error is the starting type, so the catch blocks only fill in the text; cancelling changes
    // both type and title. An empty text after the run means there is nothing to show here.
    TipoMensagem tipo = TipoMensagem::Erro;
    QString titulo;
    try {
        const ResultadoLRF r = gerarArquivosLRF(DM->Conexao(), EdDiretorio->text(), marcados, p, a);
        // Said as the generator says it (on standard error when the stop came from outside).
        if (r.cancelado) {
            mensagem = QStringLiteral("Geração Cancelada!\r\rOs arquivos criados até o cancelamento "
                                      "ficaram na pasta; os demais não foram gerados.");
            tipo = TipoMensagem::Aviso;
            titulo = QStringLiteral("Cancelado");
        }
    } catch (const ErroBanco &e) {
        mensagem = e.mensagem();
    } catch (const ErroAplicacao &e) {
        mensagem = e.mensagem();
    }
    // Done by hand before the message box, since the scope guard acts only when the method
    // returns, after the box is closed. The guard's second call just sets the same state again.
    definirGerando(false);
    avisos.fecharAvisos();
    if (!mensagem.isEmpty())
        notificador().mensagem(mensagem, tipo, titulo);
}

void TFrmLRF2017::definirGerando(bool gerando)
{
    // The flag and the widgets change together: the flag answers closeEvent, keyPressEvent and
    // trabalhoEmAndamento, while the disabled button prevents a second run.
    m_gerando = gerando;
    for (QWidget *w : std::as_const(m_escolhas))
        w->setEnabled(!gerando);
}

void TFrmLRF2017::GravaINI()
{
    // A form that was never shown has not loaded its values, so saving would put blanks over the
    // stored ones.
    if (m_iniGravado || !m_mostrada)
        return;
    // Set before writing, so a failure is reported once and the destructor does not try again
    // after closeEvent.
    m_iniGravado = true;
    try {
        ArquivoIni ini(arquivoIni());
        ini.gravarTexto(SECAO_INI, CHAVE_CAMINHO, EdDiretorio->text());
        // Saves the index as FormShow reads it back: 0 for the first bimester, -1 for none.
        ini.gravarInteiro(SECAO_INI, CHAVE_BIMESTRE, cbBimestre->currentIndex());
        ini.salvar();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
}

QString TFrmLRF2017::avisoEmAndamento() const
{
    return QStringLiteral("A geração dos arquivos da LRF Cidadão está em andamento.");
}

QString TFrmLRF2017::perguntaAoInterromper() const
{
    return avisoEmAndamento() + QStringLiteral("\rDeseja cancelar a geração?");
}

void TFrmLRF2017::closeEvent(QCloseEvent *event)
{
    // The run holds this form on its stack: it stops before its next file, and the form goes afterwards
    // (closed again by the user, or by the program's end, which closes the windows again until they go).
    if (m_gerando) {
        m_pararPedido = true;
        event->ignore();
        return;
    }
    // Saved while the close is being accepted; a close refused during a run returns above and
    // writes nothing.
    GravaINI();
    QWidget::closeEvent(event);
}

void TFrmLRF2017::keyPressEvent(QKeyEvent *event)
{
    // Memo2 starts hidden but is filled during each run, so showing it afterwards reveals the
    // statements already collected.
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ControlModifier)) {
        // Shows or hides the statements of the run; like the form's other choices, not while a run goes.
        if (!m_gerando)
            Memo2->setVisible(!Memo2->isVisible());
        return;
    }
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier) && Memo2->hasFocus()) {
        Memo2->selectAll();
        return;
    }
    QWidget::keyPressEvent(event);
}
