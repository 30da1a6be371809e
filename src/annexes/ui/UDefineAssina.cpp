/*
 * Edits the left, centre and right signature blocks of one entity or of the consolidated report
 * and saves them as one record. The three blocks live in m_blocos, whose order is also the order
 * of the blocks in the stored record. Loading waits for the first show event, because the opener
 * sets VarCodEMP after construction; FormShow normalises that code, and every later read and write
 * uses the result as key. Choosing a role replaces a block's text from the register, or from the
 * stored record when the register gives nothing, and only the confirm button saves.
 */
#include "UDefineAssina.h"

#include "AppException.h"
#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "Notificador.h"
#include "ProvedorDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// What is typed goes in capitals, as the blocks print.
void emMaiusculas(QLineEdit *e)
{
    // textEdited comes only from the user's typing, not from setText, so the handler does not call
    // itself and text loaded by the program keeps its case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        // setText sends the cursor to the end, so it is put back. Typing "a" after "JO" in "JOO"
        // gives "JOaO" with the cursor at 3; without the restore the next letter would land at 4,
        // behind the last one.
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}

} // namespace

// Builds the widgets only. The entity is not known yet at this point, so nothing is read from the
// database or the signatory file.
TFDefineAssina::TFDefineAssina(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto *raiz = new QVBoxLayout(this);
    LabEMP = new QLabel(this);
    LabEMP->setObjectName(QStringLiteral("LabEMP"));
    raiz->addWidget(LabEMP);

    auto *linha = new QHBoxLayout;
    const struct {
        const char *posicao;
        const char *titulo;
    } paineis[] = {
        {"ESQ", "Assinatura da Esquerda"}, {"CEN", "Assinatura do Centro"}, {"DIR", "Assinatura da Direita"}};
    QStringList papeis;
    // The list entries keep the order of papeis(), because the position in the list is what is
    // saved as the block's role and what the register is asked for. Reordering the roles would
    // change the meaning of saved records.
    for (const PapelAssinatura &p : AssinaturasRelatorio::papeis())
        papeis << p.texto;
    // The index is at once the place in m_blocos and the block number in the record, so the order
    // left, centre, right must not change. The position also completes the object names: index 0
    // gives "CheckESQ", "EdtNomeESQ" and so on.
    for (int i = 0; i < 3; ++i) {
        const QString pos = QLatin1String(paineis[i].posicao);
        auto *grupo = new QGroupBox(QString::fromUtf8(paineis[i].titulo), this);
        auto *form = new QFormLayout(grupo);
        Bloco &b = m_blocos[size_t(i)];
        b.posicao = pos;
        b.mostrar = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), grupo);
        b.mostrar->setObjectName(QStringLiteral("Check") + pos);
        b.tipo = new QComboBox(grupo);
        b.tipo->setObjectName(QStringLiteral("ComboTipo") + pos);
        b.tipo->addItems(papeis);
        b.nome = new QLineEdit(grupo);
        b.nome->setObjectName(QStringLiteral("EdtNome") + pos);
        // The limit also cuts text set by the program, so a longer stored or registered name is
        // shortened on loading, and confirming then saves the short form.
        b.nome->setMaxLength(200);
        b.cargo = new QLineEdit(grupo);
        b.cargo->setObjectName(QStringLiteral("EdtCargo") + pos);
        b.cargo->setMaxLength(200);
        b.cpf = new QLineEdit(grupo);
        b.cpf->setObjectName(QStringLiteral("EdtCpf") + pos);
        b.cpf->setMaxLength(20);
        for (QLineEdit *e : {b.nome, b.cargo, b.cpf})
            emMaiusculas(e);
        form->addRow(b.mostrar);
        form->addRow(QStringLiteral("Redefinir para:"), b.tipo);
        form->addRow(QStringLiteral("Nome:"), b.nome);
        form->addRow(QStringLiteral("Cargo:"), b.cargo);
        form->addRow(QStringLiteral("CPF:"), b.cpf);
        linha->addWidget(grupo);
        // activated is raised by the user's choice alone, even when the same entry is picked
        // again. Restoring the role by setCurrentIndex does not raise it, so loading a record does
        // not overwrite its text with the register's. The position is captured by value because it
        // belongs to one pass of the loop.
        connect(b.tipo, &QComboBox::activated, this, [this, pos](int) {
            try {
                Retorna_Assinatura(pos, bloco(pos)->tipo->currentText());
            } catch (...) {
                AppException(std::current_exception());
            }
        });
    }
    raiz->addLayout(linha);
    // These members are second names for the widgets held in m_blocos; both point at the same
    // objects.
    CheckESQ = m_blocos[0].mostrar;
    CheckCEN = m_blocos[1].mostrar;
    CheckDIR = m_blocos[2].mostrar;
    ComboTipoESQ = m_blocos[0].tipo;
    ComboTipoCEN = m_blocos[1].tipo;
    ComboTipoDIR = m_blocos[2].tipo;
    EdtNomeESQ = m_blocos[0].nome;
    EdtNomeCEN = m_blocos[1].nome;
    EdtNomeDIR = m_blocos[2].nome;
    EdtCargoESQ = m_blocos[0].cargo;
    EdtCargoCEN = m_blocos[1].cargo;
    EdtCargoDIR = m_blocos[2].cargo;
    EdtCpfESQ = m_blocos[0].cpf;
    EdtCpfCEN = m_blocos[1].cpf;
    EdtCpfDIR = m_blocos[2].cpf;

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    RzBitBtn3 = new QPushButton(QStringLiteral("Fechar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(RzBitBtn3);
    raiz->addLayout(botoes);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFDefineAssina::BtnConfirmaClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

// Finds a block by its exact position text and gives null for anything else, which callers taking
// the position from outside must test.
const TFDefineAssina::Bloco *TFDefineAssina::bloco(const QString &posicao) const
{
    for (const Bloco &b : m_blocos)
        if (b.posicao == posicao)
            return &b;
    return nullptr;
}

void TFDefineAssina::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing loads the record. Loading again on a later show event would discard
    // what the user has typed since.
    if (m_mostrado)
        return;
    m_mostrado = true;
    try {
        FormShow();
    } catch (...) {
        AppException(std::current_exception());
    }
}

// Normalising comes first, as the query, the label and the record key all use the normalised code.
// The signatory file must be opened before the blocks are filled from it.
void TFDefineAssina::FormShow()
{
    VarCodEMP = AssinaturasRelatorio::normalizarCodigo(VarCodEMP);
    QString nome;
    // "0" stands for the consolidated report, so no entity is queried and the name stays empty,
    // which gives " Empresa: 0 - Consolidado. ".
    if (VarCodEMP != QLatin1String("0")) {
        const TabelaMemoria t = ProvedorDados::consultar(
            DM->Conexao(), QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"), {VarCodEMP.toInt()});
        if (!t.vazia())
            nome = t.texto(0, QStringLiteral("NOME"));
    }
    LabEMP->setText(nome.isEmpty()
                        ? QStringLiteral(" Empresa: ") + VarCodEMP + QStringLiteral(" - Consolidado. ")
                        : QStringLiteral(" Empresa: ") + VarCodEMP + QStringLiteral(" - ") + nome);
    m_assinaturas.abrir();
    AchaAssinaturaManual(QString());
}

// Fills the blocks from the stored record of the current entity, one block or, with a blank
// position, all of them. A stored role outside the list falls back to the first entry, so a full
// load always lands on a choice that exists.
void TFDefineAssina::AchaAssinaturaManual(const QString &posicao)
{
    const std::optional<RegistroAssinatura> r = m_assinaturas.registro(VarCodEMP);
    const bool todos = posicao.trimmed().isEmpty();
    for (size_t i = 0; i < m_blocos.size(); ++i) {
        const Bloco &b = m_blocos[i];
        if (!todos && b.posicao != posicao)
            continue;
        // With no record yet, the block starts ticked, with empty texts and role 0, so confirming
        // an untouched form asks for all three signatures.
        const AssinaturaGravada g = r ? r->blocos[i] : AssinaturaGravada{{true, {}, {}, {}}, 0};
        b.mostrar->setChecked(g.bloco.mostrar);
        b.nome->setText(g.bloco.nome);
        b.cargo->setText(g.bloco.cargo);
        b.cpf->setText(g.bloco.cpf);
        // The role list is restored only when the whole record is loaded; a single block keeps the choice.
        if (todos)
            b.tipo->setCurrentIndex(g.tipo >= 0 && g.tipo < b.tipo->count() ? g.tipo : 0);
    }
}

// Replaces only name, post and CPF; the tick that shows the block stays as the user set it, and
// nothing is saved until the confirm button.
void TFDefineAssina::Retorna_Assinatura(const QString &posicao, const QString &papel)
{
    const Bloco *b = bloco(posicao);
    if (!b)
        return;
    // Stays at -1 when the text matches no role, which is then treated like the first role below.
    int indice = -1;
    for (int i = 0; i < AssinaturasRelatorio::papeis().size(); ++i)
        if (AssinaturasRelatorio::papeis()[i].texto == papel)
            indice = i;
    // Only indices above 0 read the register. Role 0 leaves cadastro empty and brings back the
    // stored block, while role 2 asks the register for entry 2 and falls back to the stored block
    // only if that gives nothing.
    const std::optional<BlocoAssinatura> cadastro =
        indice > 0 ? AssinaturasRelatorio::doCadastro(DM->Conexao(), VarCodEMP, indice) : std::nullopt;
    if (!cadastro) {
        AchaAssinaturaManual(posicao);
        return;
    }
    b->nome->setText(cadastro->nome);
    b->cargo->setText(cadastro->cargo);
    b->cpf->setText(cadastro->cpf);
}

void TFDefineAssina::BtnConfirmaClick()
{
    RegistroAssinatura r;
    // The code was normalised when the dialog was shown, so the record is saved under the same key
    // that AchaAssinaturaManual reads.
    r.codigo = VarCodEMP;
    for (size_t i = 0; i < m_blocos.size(); ++i) {
        const Bloco &b = m_blocos[i];
        // All three blocks are saved, unticked ones included, so a hidden signature keeps its text
        // for later. The role goes as its position in the list, the form in which loading expects
        // it.
        r.blocos[i] = {{b.mostrar->isChecked(), b.nome->text(), b.cargo->text(), b.cpf->text()},
                       b.tipo->currentIndex()};
    }
    try {
        m_assinaturas.gravar(r);
    } catch (const ErroAplicacao &e) {
        notificador().mensagem(e.mensagem(), TipoMensagem::Erro, QStringLiteral("Erro"));
        // Leaves before the success message. The dialog stays open with the typed text, so the
        // user can try again.
        return;
    }
    notificador().mensagem(QStringLiteral("Salvo com Sucesso!"), TipoMensagem::Informacao, QString());
}
