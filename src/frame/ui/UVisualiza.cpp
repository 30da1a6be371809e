/*
 * Lets the user choose a folder, open one of its packet files in a grid, and then filter, sort,
 * sum, edit, save or sign it. Choosing a folder leads to listarPasta, which closes the open file,
 * fills the list and decides whether the folder is editable; clicking a name leads to
 * abrirArquivo, which reads the packet into m_cds and gives the model a pointer to it. The model
 * and the button handlers work on that one table, so code that replaces it detaches the model
 * first, and code that filters it directly reloads the model afterwards. m_cdsAberto and m_arquivo
 * tell the handlers whether there is something to act on.
 */
#include "UVisualiza.h"

#include "ArquivoIni.h"
#include "CaminhoDB.h"
#include "Decimal.h"
#include "DialogoArquivo.h"
#include "ErroAplicacao.h"
#include "ExpressaoFiltro.h"
#include "Funcoes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QStatusBar>
#include <QStringEncoder>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Pads with zeros on the left up to the given number of digits and does not cut longer numbers: 7
// with 3 digits gives "007", 1234 with 3 digits gives "1234".
QString comZeros(int n, int digitos)
{
    return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0'));
}

} // namespace

// Builds the widgets, the layouts and the connections, then fills the status panels for the closed
// state. The folder is not read here but in FormShow, on the first show event.
TFrmVisualiza::TFrmVisualiza(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVisualiza"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    setModal(true);
    setWindowState(Qt::WindowMaximized);

    LblTitulo = criarTitulo(QStringLiteral("Edição dos Arquivos Padrões do APLIC"), this);

    auto *lblLocal = new QLabel(QStringLiteral("Local da pasta dos arquivos XML"), this);
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    sb = new QToolButton(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    auto *lblTipo = new QLabel(QStringLiteral("Tipo de Local"), this);
    ComboTIPO = new QComboBox(this);
    ComboTIPO->setObjectName(QStringLiteral("ComboTIPO"));
    ComboTIPO->addItems({ARQUIVOS_PADROES, GERACAO_ARQUIVOS});
    ComboTIPO->setCurrentIndex(0);

    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setMaximumWidth(320);

    m_modelo = new ModeloTabela(this);
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirModelo(m_modelo);
    // Keys pressed while the grid has the focus reach the grid before the dialog, so the dialog
    // watches them through eventFilter to notice Ctrl.
    DBGrid1->installEventFilter(this);
    // With this policy Qt builds the context menu from the actions added to the grid, so adding
    // SomarColuna below is enough to make it appear.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    SomarColuna = new QAction(QStringLiteral("Somar Coluna"), DBGrid1);
    SomarColuna->setObjectName(QStringLiteral("SomarColuna"));
    DBGrid1->addAction(SomarColuna);

    auto *lblFiltro = new QLabel(QStringLiteral("Consulta SQL (Filtrar pela coluna)"), this);
    memoFiltro = new QPlainTextEdit(this);
    memoFiltro->setObjectName(QStringLiteral("memoFiltro"));
    memoFiltro->setMaximumHeight(80);
    BtnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BtnFiltrar->setObjectName(QStringLiteral("BtnFiltrar"));

    LabAviso = new QLabel(
        QStringLiteral(
            "Não é possivel a edição destes arquivos de geração devido a sua assinatura digital criada."),
        this);
    LabAviso->setObjectName(QStringLiteral("LabAviso"));
    LabAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabAviso->setVisible(false);

    BtnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnInserir = new QPushButton(QStringLiteral("Inserir"), this);
    BtnInserir->setObjectName(QStringLiteral("BtnInserir"));
    BtnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
    BtnGerarAssinatura = new QPushButton(QStringLiteral("Gerar Assinatura"), this);
    BtnGerarAssinatura->setObjectName(QStringLiteral("BtnGerarAssinatura"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    // Panel 0 shows the number of files, panel 1 the number of records and panel 2 the current
    // row. The equal stretch gives them the same share of the bar.
    for (int i = 0; i < 3; ++i) {
        Painel[i] = new QLabel(this);
        Painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
        StatusBar->addWidget(Painel[i], 1);
    }

    auto *linhaLocal = new QHBoxLayout;
    linhaLocal->addWidget(lblLocal);
    linhaLocal->addWidget(edtLocal, 1);
    linhaLocal->addWidget(sb);
    linhaLocal->addSpacing(12);
    linhaLocal->addWidget(lblTipo);
    linhaLocal->addWidget(ComboTIPO);

    auto *linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(memoFiltro, 1);
    linhaFiltro->addWidget(BtnFiltrar, 0, Qt::AlignBottom);

    auto *direita = new QVBoxLayout;
    direita->addWidget(LabAviso);
    direita->addWidget(DBGrid1, 1);
    direita->addWidget(lblFiltro);
    direita->addLayout(linhaFiltro);

    auto *meio = new QHBoxLayout;
    meio->addWidget(Lista);
    meio->addLayout(direita, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnInserir);
    botoes->addWidget(BtnExcluir);
    botoes->addWidget(BtnGerarAssinatura);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(LblTitulo);
    principal->addLayout(linhaLocal);
    principal->addLayout(meio, 1);
    principal->addLayout(botoes);
    principal->addWidget(StatusBar);

    // The activated signal comes from a choice made by the user, even of the entry already shown,
    // and not from setCurrentIndex. Choosing the same entry again therefore looks up its folder
    // anew.
    connect(ComboTIPO, &QComboBox::activated, this, [this] { ComboTIPOChange(); });
    connect(sb, &QToolButton::clicked, this, [this] { sbClick(); });
    // editingFinished comes on Enter and also when the field loses the focus, so a typed folder is
    // checked in both cases.
    connect(edtLocal, &QLineEdit::editingFinished, this, [this] { edtLocalExit(); });
    connect(Lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            abrirArquivo(item->text());
    });
    connect(BtnFiltrar, &QPushButton::clicked, this, [this] { BtnFiltrarClick(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnInserir, &QPushButton::clicked, this, [this] { BtnInserirClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnGerarAssinatura, &QPushButton::clicked, this, [this] { BtnGerarAssinaturaClick(); });
    // Goes through reject, the same way out as Escape, so both close the dialog with the same
    // result.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(SomarColuna, &QAction::triggered, this, [this] { SomarColunaClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    connect(DBGrid1, &GradeDados::atualMudou, this, [this] { mostrarLinhaAtual(); });

    // The default way to ask for a folder. The lambda reads edtLocal when it is called, not now,
    // so the dialog starts from the folder shown at the time of the click. definirEscolhaPasta can
    // replace it.
    m_escolherPasta = [this] {
        return escolherPasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"),
                             SistemaArquivos::caminhoReal(edtLocal->text()));
    };
    mostrarQuantidadeArquivos();
    mostrarQuantidadeRegistros();
    mostrarLinhaAtual();
}

TFrmVisualiza::~TFrmVisualiza()
{
    // The model holds a pointer to m_cds, which is a member and is destroyed before the child
    // objects that the QDialog base deletes. Detaching it here keeps the model from reaching a
    // table that no longer exists.
    m_modelo->definirTabela(nullptr);
}

// Qt can send several show events to one dialog, for instance when it is hidden and shown again;
// m_mostrada lets FormShow run just for the first.
void TFrmVisualiza::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrada) {
        // Set before FormShow, which may put up a message: a show event arriving meanwhile finds
        // the flag already on.
        m_mostrada = true;
        FormShow();
    }
}

// Turns a failure of the folder search into a message and an empty text. FormShow and
// ComboTIPOChange rely on this: for them an empty text means there is no folder, and they need no
// error handling of their own.
QString TFrmVisualiza::pastaReferencia() const
{
    try {
        return VerSeTemProgAplic();
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        return {};
    }
}

QString TFrmVisualiza::arquivoIni() const
{
    // Plain concatenation, with no separator put in between: the folder given by CaminhoDB has to
    // end with one.
    return CaminhoDB(QStringLiteral("D")) + ARQUIVO_INI;
}

QString TFrmVisualiza::caminhoDoArquivo(const QString &nome) const
{
    // The field holds the folder in its displayed form, so it is turned into the real path at each
    // call. The name must come from the folder now in the field.
    return SistemaArquivos::juntar(SistemaArquivos::caminhoReal(edtLocal->text()), nome);
}

void TFrmVisualiza::FormShow()
{
    edtLocal->setText(SistemaArquivos::caminhoExibido(pastaReferencia()));
    // The buttons go off before the folder test because listarPasta, which would also do it, is
    // skipped when no folder was found.
    habilitarEdicao(false);
    BtnFiltrar->setEnabled(false);
    BtnGerarAssinatura->setVisible(false);
    if (!edtLocal->text().isEmpty())
        listarPasta();
}

void TFrmVisualiza::ComboTIPOChange()
{
    if (ComboTIPO->currentText() == GERACAO_ARQUIVOS) {
        // Declared outside the try so that a failure to read the INI leaves it empty: the field is
        // then cleared and the list ends up empty after the message.
        QString pasta;
        try {
            const ArquivoIni ini(arquivoIni());
            pasta = ini.lerTexto(SECAO_INI, CHAVE_ULTIMO_GERADO);
        } catch (const ErroAplicacao &e) {
            notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        }
        edtLocal->setText(SistemaArquivos::caminhoExibido(pasta));
    } else {
        edtLocal->setText(SistemaArquivos::caminhoExibido(pastaReferencia()));
    }
    // The list, the grid and the buttons follow the folder now shown: with no folder (no load made yet)
    // nothing of the other folder stays open or editable.
    listarPasta();
}

void TFrmVisualiza::sbClick()
{
    // An empty answer means the choice was cancelled, or that no chooser is set. The field then
    // keeps its text and the same folder is listed again, which also closes the open file.
    const QString escolhida = m_escolherPasta ? m_escolherPasta() : QString();
    if (!escolhida.isEmpty())
        edtLocal->setText(SistemaArquivos::pastaExibida(escolhida));
    listarPasta();
    if (edtLocal->text().isEmpty())
        return;
    try {
        ArquivoIni ini(arquivoIni());
        // The text is stored as displayed, and this point is reached only with a folder in the
        // field, so an empty choice does not overwrite the remembered one.
        ini.gravarTexto(SECAO_INI, CHAVE_CAMINHO_VISUAL, edtLocal->text());
        ini.salvar();
    } catch (const ErroAplicacao &e) {
        // The folder is shown all the same; only remembering it failed.
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
    }
}

// Accepts the typed folder if it exists. An empty or unknown folder closes the open file and
// empties the list, so that no name from the earlier folder can still be clicked, and the user
// gets a warning.
void TFrmVisualiza::edtLocalExit()
{
    if (!edtLocal->text().isEmpty() && SistemaArquivos::existePasta(edtLocal->text())) {
        listarPasta();
        return;
    }
    habilitarEdicao(false);
    BtnFiltrar->setEnabled(false);
    Lista->clear();
    fecharCds();
    mostrarQuantidadeArquivos();
    notificador().mensagem(QStringLiteral("Pasta não Encontrada. Verifique!"), TipoMensagem::Aviso);
}

// Brings the whole screen to the state "folder listed, no file open". It accepts an empty or
// missing folder: the list stays empty, FazEdicao stays false and panel 0 shows 000.
void TFrmVisualiza::listarPasta()
{
    // A folder listed anew has no file chosen yet: the grid and the buttons of the file shown before go.
    fecharCds();
    habilitarEdicao(false);
    BtnFiltrar->setEnabled(false);
    BtnGerarAssinatura->setVisible(false);
    LabAviso->setVisible(false);
    memoFiltro->clear();
    Lista->clear();
    const QString pasta = SistemaArquivos::caminhoReal(edtLocal->text());
    // Reset before the test, so a path that is not a folder does not keep the permission of the
    // folder listed before.
    FazEdicao = false;
    if (!edtLocal->text().isEmpty() && QFileInfo(pasta).isDir()) {
        // Subfolders are left out, hidden files are included, and the names are sorted without
        // regard to case.
        QDir dir(pasta);
        // Name filters match without regard to case unless told otherwise: "x.xml" is listed as well.
        const QStringList nomes = dir.entryList({QStringLiteral("*.XML")}, QDir::Files | QDir::Hidden,
                                                QDir::Name | QDir::IgnoreCase);
        Lista->addItems(nomes);
        // Decided once per folder and read by abrirArquivo for each file opened from it. A folder
        // without VERSAO.XML is shown read-only, apart from the one file that abrirArquivo exempts
        // by name.
        FazEdicao =
            SistemaArquivos::existeArquivo(SistemaArquivos::juntar(pasta, QStringLiteral("VERSAO.XML")));
    }
    mostrarQuantidadeArquivos();
}

// Closes the packet without saving it. The order matters: the model lets go of m_cds before the
// table is replaced, and m_cdsAberto is false before the panels are refreshed, so they show
// 000000.
void TFrmVisualiza::fecharCds()
{
    m_modelo->definirTabela(nullptr);
    m_cds = TabelaMemoria();
    m_cdsAberto = false;
    m_arquivo.clear();
    mostrarQuantidadeRegistros();
    mostrarLinhaAtual();
}

// Switches the three buttons only. Editing in the cells follows definirEditavel of the model, so
// the two have to be set together, as abrirArquivo does.
void TFrmVisualiza::habilitarEdicao(bool salvarExcluirInserir)
{
    BtnSalvar->setEnabled(salvarExcluirInserir);
    BtnExcluir->setEnabled(salvarExcluirInserir);
    BtnInserir->setEnabled(salvarExcluirInserir);
}

// Closes the current file, reads the new one into a local table and moves it into m_cds only once
// the reading has succeeded. On an error the screen is left with no file open and the editing
// buttons off.
void TFrmVisualiza::abrirArquivo(const QString &nome)
{
    memoFiltro->clear();
    fecharCds();
    const QString caminho = caminhoDoArquivo(nome);
    TabelaMemoria lida;
    std::optional<FormaPacote> forma;
    try {
        QFile f(caminho);
        // The first 64 bytes serve to recognize the form of the packet, which BtnSalvarClick needs
        // later. If the file does not open here, the form stays unset and the reading is still
        // left to lerPacote.
        if (f.open(QIODevice::ReadOnly))
            forma = reconhecerForma(f.read(64));
        lida = lerPacote(caminho);
    } catch (const ErroAplicacao &e) {
        habilitarEdicao(false);
        BtnGerarAssinatura->setVisible(false);
        notificador().mensagem(
            QStringLiteral("O arquivo \"%1\" não pôde ser aberto: não é um arquivo XML de dados "
                           "válido. Nada foi alterado.\r\r%2")
                .arg(nome, e.mensagem()),
            TipoMensagem::Erro);
        return;
    }
    m_cds = std::move(lida);
    // A packet opens with no filter and no sort. Both are cleared before the model receives the
    // table, so the grid starts from that state.
    m_cds.limparFiltro();
    m_cds.ordenar({});
    m_cdsAberto = true;
    m_arquivo = nome;
    // When no form was recognized, the packet will be saved as UTF-8 XML.
    m_forma = forma.value_or(FormaPacote::XmlUtf8);
    m_modelo->definirTabela(&m_cds);

    // Compared without regard to case because the list also takes names in small letters. The name
    // is tested before FazEdicao, so this file is editable and can be signed in whatever folder it
    // was listed.
    if (nome.compare(ARQUIVO_EDITAVEL_GERACAO, Qt::CaseInsensitive) == 0) {
        m_modelo->definirEditavel(true);
        LabAviso->setVisible(false);
        habilitarEdicao(true);
        BtnGerarAssinatura->setVisible(true);
    } else {
        // One flag drives the cells, the warning and the buttons. With FazEdicao false the cells
        // are locked, the warning shows and Salvar, Inserir and Excluir are off; with true it is
        // the other way round.
        m_modelo->definirEditavel(FazEdicao);
        LabAviso->setVisible(!FazEdicao);
        habilitarEdicao(FazEdicao);
        BtnGerarAssinatura->setVisible(false);
    }
    BtnFiltrar->setEnabled(true);
    mostrarQuantidadeRegistros();
    mostrarLinhaAtual();
}

// Applies the text of memoFiltro as the row filter. Blank text, even if made only of spaces or
// line breaks, removes the filter and brings all the rows back.
void TFrmVisualiza::BtnFiltrarClick()
{
    if (!m_cdsAberto)
        return;
    // An edit still open in a cell has to end before the set of rows changes. If the grid cannot
    // end it, the filter stays as it was.
    if (!DBGrid1->encerrarEdicao(true))
        return;
    const QString texto = memoFiltro->toPlainText();
    if (texto.trimmed().isEmpty()) {
        m_cds.limparFiltro();
    } else {
        try {
            m_cds.definirFiltro(ExpressaoFiltro::compilar(texto, m_cds));
        } catch (const ErroAplicacao &e) {
            // The grid shows every row again rather than a filter the user did not ask for.
            m_cds.limparFiltro();
            m_modelo->recarregar();
            mostrarQuantidadeRegistros();
            notificador().mensagem(e.mensagem(), TipoMensagem::Aviso);
            return;
        }
    }
    // The filter was set on the table directly, behind the model, so the model has to be told to
    // read the rows again before the panels are refreshed.
    m_modelo->recarregar();
    mostrarQuantidadeRegistros();
    mostrarLinhaAtual();
}

// Sorts by the clicked column. After Ctrl it also puts the field name on a new line of memoFiltro,
// to help write a filter, and then goes on to sort as usual.
void TFrmVisualiza::tituloClicado(int coluna)
{
    if (!m_cdsAberto)
        return;
    const QString campo = m_modelo->campoDaColuna(coluna);
    // The flag is used up by one click, so the next click on a title only sorts unless Ctrl is
    // pressed again.
    if (ChaveContrl) {
        memoFiltro->appendPlainText(campo);
        ChaveContrl = false;
    }
    const int indice = m_cds.indiceCampo(campo);
    if (indice < 0)
        return;
    const TipoCampo tipo = m_cds.campos()[indice].tipo;
    // Memo and binary fields have no sort here. The test comes after the Ctrl step, so their names
    // can still be sent to the filter text.
    if (tipo == TipoCampo::Memo || tipo == TipoCampo::Binario)
        return;
    if (!DBGrid1->encerrarEdicao(true))
        return;
    ORDENA_GRID(DBGrid1, coluna);
}

void TFrmVisualiza::BtnInserirClick()
{
    if (!m_cdsAberto || !m_modelo->editavel())
        return;
    if (!DBGrid1->encerrarEdicao(true))
        return;
    const int linha = m_modelo->acrescentarLinha();
    // The grid moves to the new row only if the row number lies within the rows the model shows.
    if (linha >= 0 && linha < m_modelo->rowCount())
        DBGrid1->irParaLinha(linha);
    mostrarQuantidadeRegistros();
}

void TFrmVisualiza::BtnExcluirClick()
{
    if (!m_cdsAberto || !m_modelo->editavel() || m_modelo->rowCount() == 0)
        return;
    // The result is not tested, unlike in the other handlers: the deletion goes on whatever became
    // of the open edit.
    DBGrid1->encerrarEdicao(false);
    const QModelIndex atual = DBGrid1->currentIndex();
    // The row of the current cell is the one deleted; when the grid has no current cell, the
    // current row of the table is taken instead.
    const int linha = atual.isValid() ? atual.row() : m_cds.atual();
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    m_modelo->removeRows(linha, 1);
    // The cursor stays at the same position, now held by the following row, or moves up if the
    // last row went. Of 5 rows, deleting row 1 leaves it on 1; deleting row 4 leaves 4 rows, so
    // qMin(4, 3) gives 3.
    if (m_modelo->rowCount() > 0)
        DBGrid1->irParaLinha(qMin(linha, m_modelo->rowCount() - 1));
    mostrarQuantidadeRegistros();
}

void TFrmVisualiza::BtnSalvarClick()
{
    const QString caminho = m_arquivo.isEmpty() ? QString() : caminhoDoArquivo(m_arquivo);
    if (!m_cdsAberto || caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        notificador().mensagem(QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada."),
                               TipoMensagem::Aviso);
        return;
    }
    // The edit has to end before the copy below is taken, so that the copy holds what the user
    // typed last.
    if (!DBGrid1->encerrarEdicao(true))
        return;
    // The file gets the rows as they stand, without the change log (the court reads plain packets), and
    // every row, whatever the filter and the sort shown.
    TabelaMemoria gravar = m_cds;
    // Merged in the copy first: if the writing fails, m_cds still has its change log and the user
    // can try again.
    gravar.mesclarAlteracoes();
    try {
        salvarPacote(gravar, caminho, m_forma);
    } catch (const ErroAplicacao &) {
        notificador().mensagem(QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!"),
                               TipoMensagem::Erro);
        return;
    }
    // Once the file is written, the shown table drops its change log as well. This goes through
    // the model because the model is displaying that table at the time.
    m_modelo->mudarMantendoLinhas([this] { m_cds.mesclarAlteracoes(); });
    notificador().mensagem(QStringLiteral("Arquivo Salvo com Sucesso!"), TipoMensagem::Informacao);
}

// Signs the file as it stands on disk, not the rows in the grid: changes have to be saved first to
// be counted in the MD5.
void TFrmVisualiza::BtnGerarAssinaturaClick()
{
    const QString caminho = m_arquivo.isEmpty() ? QString() : caminhoDoArquivo(m_arquivo);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    const QString lista = caminhoDoArquivo(ARQUIVO_HASH_MANUAL);
    try {
        const QString md5 = MtdMD5File(caminho);
        // One line with the file name, a semicolon, the MD5 and CR LF, as in
        // "MOVIMENTO_MATERIAL.XML;" followed by the hash. It becomes the whole content of the
        // list, so an earlier line is not kept.
        const QString linha = m_arquivo + QLatin1Char(';') + md5 + QStringLiteral("\r\n");
        QStringEncoder ansi("windows-1252");
        // An encoder created by name is invalid when Qt has no such codec. The exception joins the
        // write failures in the catch below, and no list is written.
        if (!ansi.isValid())
            throw ErroAplicacao(QStringLiteral("Codificação windows-1252 indisponível."));
        const QByteArray bytes = ansi.encode(linha);
        // An older list under another letter case is the same file to Windows: it goes first.
        const QString existente = SistemaArquivos::caminhoReal(lista);
        if (existente != lista && QFileInfo(existente).isFile())
            QFile::remove(existente);
        QString motivo;
        if (!SistemaArquivos::gravarArquivoInteiro(lista, bytes, &motivo))
            throw ErroAplicacao(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(lista, motivo));
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro);
        return;
    }
    notificador().mensagem(QStringLiteral("Assinatura do Arquivo \"") + m_arquivo +
                               QStringLiteral("\" foi gerada com Sucesso!\r\rLocal: ") +
                               SistemaArquivos::juntar(edtLocal->text(), ARQUIVO_HASH_MANUAL),
                           TipoMensagem::Informacao);
}

// Adds up the column of the current cell, or the first column when there is no current cell. A
// single value that is not a number stops the sum with a message, so no partial total is shown.
void TFrmVisualiza::SomarColunaClick()
{
    if (!m_cdsAberto)
        return;
    const QModelIndex atual = DBGrid1->currentIndex();
    const int coluna = atual.isValid() ? atual.column() : 0;
    const QString campo = m_modelo->campoDaColuna(coluna);
    const int indice = m_cds.indiceCampo(campo);
    if (indice < 0)
        return;
    if (!DBGrid1->encerrarEdicao(true))
        return;
    Decimal soma;
    for (int linha = 0; linha < m_cds.quantidade(); ++linha) {
        QString texto = m_cds.texto(linha, indice).trimmed();
        // An empty value adds nothing (it is not a number to refuse).
        if (texto.isEmpty())
            continue;
        // The packet may write decimals with a point, while the text handed to Decimal has a
        // comma: "12.50" becomes "12,50".
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
        std::optional<Decimal> valor;
        try {
            valor = Decimal::lerTexto(texto);
            if (valor)
                soma += *valor;
        } catch (const ErroAplicacao &) {
            // A value can be refused by an empty result or by an exception; the reset brings both
            // to the same test below.
            valor.reset();
        }
        if (!valor) {
            if (m_modelo->rowCount() > 0)
                DBGrid1->irParaLinha(0);
            notificador().mensagem(
                QStringLiteral("A coluna \"%1\" não pode ser somada: o valor \"%2\" da linha %3 "
                               "não é um número.")
                    .arg(campo, m_cds.texto(linha, indice))
                    .arg(linha + 1),
                TipoMensagem::Aviso);
            return;
        }
    }
    if (m_modelo->rowCount() > 0)
        DBGrid1->irParaLinha(0);
    notificador().mensagem(
        QStringLiteral("Soma: ") + Formatar(QStringLiteral("###.###.###.##0,000"), soma).trimmed() +
            QStringLiteral(
                "\r\rObservação: Para colunas de valores cuja a decimal for maior que 2 casas em nosso "
                "sistema\resta soma não será precisa, pois os campos no XML do layout do APLIC tem no "
                "maximo 2 casas."),
        TipoMensagem::Informacao);
}

// Only notes that Ctrl was pressed and passes the event on, so the grid still handles its keys as
// usual.
bool TFrmVisualiza::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Control)
        ChaveContrl = true;
    return QDialog::eventFilter(objeto, evento);
}

// Catches Ctrl when the key reaches the dialog itself, for instance from a child that did not use
// it. Together with eventFilter it covers the grid and the rest of the screen.
void TFrmVisualiza::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        ChaveContrl = true;
    QDialog::keyPressEvent(event);
}

// Counts the entries of the list widget, so it has to be called after the list is filled or
// cleared.
void TFrmVisualiza::mostrarQuantidadeArquivos()
{
    Painel[0]->setText(QStringLiteral("   Foi encontrado ") + comZeros(Lista->count(), 3) +
                       QStringLiteral(" Arquivo(s)"));
}

void TFrmVisualiza::mostrarQuantidadeRegistros()
{
    const int n = m_cdsAberto ? m_cds.quantidade() : 0;
    Painel[1]->setText(QStringLiteral("   Foi encontrado ") + comZeros(n, 6) +
                       QStringLiteral(" Registro(s)"));
}

void TFrmVisualiza::mostrarLinhaAtual()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // Rows start at 0 in the model and at 1 on the screen: row 11 is shown as 000012, and 000000
    // means no current row or no open file.
    const int n = m_cdsAberto && atual.isValid() ? atual.row() + 1 : 0;
    Painel[2]->setText(QStringLiteral(" Nº da Linha Atual: ") + comZeros(n, 6));
}
