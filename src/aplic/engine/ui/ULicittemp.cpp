#include "ULicittemp.h"

#include "BaseDados.h"
#include "CoresTela.h"
#include "FuncoesSQL.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Notificador.h"
#include "TrataErros.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <utility>

namespace
{

const QString CAMPO_DATA = QStringLiteral("DTENVIO_TCE");

// The grid's model: after an edited cell is stored, the row goes to the database.
class ModeloLicit : public ModeloTabela
{
  public:
    ModeloLicit(TabelaMemoria *t, TFrmLicitTemp *tela) : ModeloTabela(tela), m_tela(tela)
    {
        definirTabela(t);
    }
    void definirColunasLicit(const QList<ColunaGrade> &c) { definirTabela(tabela(), c); }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ModeloTabela::flags(index);
        if (campoDaColuna(index.column()).compare(CAMPO_DATA, Qt::CaseInsensitive) == 0)
            return f | Qt::ItemIsEditable;
        return f & ~Qt::ItemIsEditable;
    }
    // The date the user types stands out in money green; the other columns, read only, in the
    // information background.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid())
            return campoDaColuna(index.column()).compare(CAMPO_DATA, Qt::CaseInsensitive) == 0
                       ? QColor(192, 220, 192)
                       : QColor(255, 255, 225);
        return ModeloTabela::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const int linha = index.row();
        if (!ModeloTabela::setData(index, value, role))
            return false;
        // A filtered or sorted view may have moved the row; the key is read before it can.
        m_tela->gravarData(qMin(linha, rowCount() - 1));
        return true;
    }

  private:
    TFrmLicitTemp *m_tela;
};

QString textoData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace

TFrmLicitTemp::TFrmLicitTemp(const QString &textoEntidade, QWidget *parent)
    : QDialog(parent),
      m_licit({DefCampo::inteiro(QStringLiteral("EMPRESA")), DefCampo::texto(QStringLiteral("PROCLIC"), 9),
               DefCampo::texto(QStringLiteral("NUMLICIT"), 10), DefCampo::texto(QStringLiteral("LICIT"), 30),
               DefCampo::dataHora(QStringLiteral("DATAE")), DefCampo::dataHora(QStringLiteral("DTPUB")),
               DefCampo::dataHora(QStringLiteral("DTHOM")), DefCampo::texto(QStringLiteral("COMP"), 26),
               DefCampo::texto(QStringLiteral("TIPOPUB"), 38), DefCampo::data(CAMPO_DATA),
               DefCampo::inteiro(QStringLiteral("NUMLIC"))})
{
    setObjectName(QStringLiteral("FrmLicitTemp"));
    setWindowTitle(QStringLiteral("TCE - MT"));
    // The entity's number leads the box's text; a text that does not begin with one is refused.
    bool ok = false;
    const int ent = textoEntidade.left(4).trimmed().toInt(&ok);
    VarENT = ok ? QString::number(ent) : QString();
    m_licit.nome = QStringLiteral("CdsLicit");

    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(QStringLiteral("Licitações (Tempestivos)"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    auto *pesquisa = new QHBoxLayout;
    ComboColuna = new QComboBox(this);
    ComboColuna->setObjectName(QStringLiteral("ComboColuna"));
    ComboColuna->addItems(colunasFiltro());
    CampoPesq = new QLineEdit(this);
    CampoPesq->setObjectName(QStringLiteral("CampoPesq"));
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), this));
    pesquisa->addWidget(ComboColuna);
    pesquisa->addWidget(CampoPesq, 1);
    raiz->addLayout(pesquisa);

    auto *modelo = new ModeloLicit(&m_licit, this);
    modelo->definirColunasLicit({{QStringLiteral("EMPRESA"), QStringLiteral("Emp."), {}},
                                 {QStringLiteral("PROCLIC"), QStringLiteral("Nº Licitação"), {}},
                                 {QStringLiteral("NUMLICIT"), QStringLiteral("Nº Proc."), {}},
                                 {QStringLiteral("LICIT"), QStringLiteral("Descrição da Licitação"), {}},
                                 {QStringLiteral("DATAE"), QStringLiteral("Data Edital"), {}},
                                 {QStringLiteral("DTPUB"), QStringLiteral("Data Public."), {}},
                                 {QStringLiteral("DTHOM"), QStringLiteral("Data Hom."), {}},
                                 {QStringLiteral("COMP"), QStringLiteral("Sit. Licitação"), {}},
                                 {QStringLiteral("TIPOPUB"), QStringLiteral("Situação Publicação"), {}},
                                 {CAMPO_DATA, QStringLiteral("Data Geração"), {}}});
    modelo->definirEditavel(true);
    m_modelo = modelo;
    DBGrid1 = new GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->definirModelo(m_modelo);
    DBGrid1->definirOrdenarPeloTitulo(true);
    // The two long texts share the room the other columns leave, so that "Data Geração", the column the
    // user types in, is in sight on a small screen; a text they cut shows whole as its tool tip.
    const auto textosLongos = [this] {
        for (const QString &campo : {QStringLiteral("LICIT"), QStringLiteral("TIPOPUB")})
            DBGrid1->horizontalHeader()->setSectionResizeMode(m_modelo->colunaDoCampo(campo),
                                                              QHeaderView::Stretch);
    };
    textosLongos();
    connect(m_modelo, &QAbstractItemModel::modelReset, this, textosLongos);
    // Connected after the grid's own handler, so this runs once the grid has closed the cell.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &TFrmLicitTemp::relerPendente);
    raiz->addWidget(DBGrid1, 1);

    // The instruction breaks into lines with the window's width instead of widening it.
    auto *instrucao = new QLabel(
        QStringLiteral(
            "Informar na Coluna \"DATA GERAÇÃO\" a data para a licitação ser gerada. Na tela de geração "
            "informar esta mesma data para que o sistema saiba qual ou quais licitações serão feitas."),
        this);
    instrucao->setWordWrap(true);
    raiz->addWidget(instrucao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    RzBitBtn3 = new QPushButton(QStringLiteral("Selecionar"), this);
    RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
    RzBitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    botoes->addWidget(RzBitBtn3);
    botoes->addWidget(RzBitBtn1);
    raiz->addLayout(botoes);

    connect(RzBitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(RzBitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &GradeDados::doubleClicked, this, [this](const QModelIndex &i) {
        if (m_modelo->campoDaColuna(i.column()).compare(CAMPO_DATA, Qt::CaseInsensitive) != 0)
            RzBitBtn3->click();
    });
    connect(CampoPesq, &QLineEdit::textEdited, this, [this](const QString &t) {
        // What is typed is upper-cased, as the search box of the system does.
        if (t != t.toUpper()) {
            const int pos = CampoPesq->cursorPosition();
            CampoPesq->setText(t.toUpper());
            CampoPesq->setCursorPosition(pos);
        }
    });
    connect(CampoPesq, &QLineEdit::textChanged, this, &TFrmLicitTemp::FazSQLFiltro);
    resize(1000, 600);
}

QStringList TFrmLicitTemp::colunasFiltro()
{
    return {QStringLiteral("Nº da Licitação"),        QStringLiteral("Descrição da Licitação"),
            QStringLiteral("Data do Edital"),         QStringLiteral("Data da Publicação"),
            QStringLiteral("Data da Homologação"),    QStringLiteral("Situação da Licitação"),
            QStringLiteral("Situação da Publicação"), QStringLiteral("Data de Geração")};
}

QString TFrmLicitTemp::campoFiltro(int item)
{
    static const QStringList campos{QStringLiteral("PROCLIC"), QStringLiteral("LICIT"),
                                    QStringLiteral("DATAE"),   QStringLiteral("DTPUB"),
                                    QStringLiteral("DTHOM"),   QStringLiteral("COMP"),
                                    QStringLiteral("TIPOPUB"), QStringLiteral("DTENVIO_TCE")};
    return item >= 0 && item < campos.size() ? campos[item] : campos[0];
}

QString TFrmLicitTemp::rotuloSituacao(qlonglong comp)
{
    static const QStringList r{
        QStringLiteral("0 - LICITAÇÃO INICIADA"), QStringLiteral("1 - LICITAÇÃO ABERTA"),
        QStringLiteral("2 - LICITAÇÃO CLASSIFICADA"), QStringLiteral("3 - LICITAÇÃO ENCERRADA"),
        QStringLiteral("4 - LICITAÇÃO ANULADA")};
    return comp >= 0 && comp < r.size() ? r[int(comp)] : QString::number(comp) + QStringLiteral(" - OUTROS");
}

QString TFrmLicitTemp::rotuloPublicacao(const QVariant &situacao)
{
    if (situacao.isNull())
        return QStringLiteral("### SEM PUBLICAÇÃO REGISTRADA ###");
    static const QStringList r{QStringLiteral("01 - ABERTURA"),
                               QStringLiteral("02 - RETIFICAÇÃO DO EDITAL DE ABERTURA"),
                               QStringLiteral("03 - CANCELAMENTO"),
                               QStringLiteral("04 - PRORROGAÇÃO"),
                               QStringLiteral("05 - HOMOLOGAÇÃO"),
                               QStringLiteral("06 - RETIFICAÇÃO DA HOMOLOGAÇÃO"),
                               QStringLiteral("07 - LICITAÇÃO FRACASSADA"),
                               QStringLiteral("08 - LICITAÇÃO DESERTA"),
                               QStringLiteral("09 - ANULAÇÃO"),
                               QStringLiteral("10 - REVOGAÇÃO"),
                               QStringLiteral("11 - SUSPENSÃO / PARALISAÇÃO"),
                               QStringLiteral("12 - ADESÃO À ATA DE REGISTRO DE PREÇO")};
    const qlonglong n = situacao.toLongLong();
    return n >= 1 && n <= r.size() ? r[int(n - 1)] : QString::number(n) + QStringLiteral(" - OUTROS");
}

void TFrmLicitTemp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        abrir();
    }
}

QDate TFrmLicitTemp::dataAtual() const
{
    const int l = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : m_licit.atual();
    if (l < 0 || l >= m_licit.quantidade())
        return {};
    return m_licit.data(l, CAMPO_DATA);
}

void TFrmLicitTemp::abrir()
{
    m_licit.limparFiltro();
    m_licit.esvaziar();
    if (!VarENT.isEmpty()) {
        QSqlQuery q(DM->Conexao());
        // The latest publication by date text and hour text, as the system orders them.
        q.prepare(QStringLiteral(
            "SELECT COALESCE(C.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, C.PROCLIC, "
            "CASE WHEN (SELECT FIRST 1 K.TCEMT_NUMLIC FROM CADCLI K) = 'M' "
            "THEN SUBSTRING(E.LICITACAO FROM 1 FOR 10) ELSE SUBSTRING(C.PROCLIC FROM 1 FOR 6) END AS "
            "NUMLICIT, "
            "C.LICIT, C.DATAE, C.DTPUB, C.DTHOM, C.COMP, "
            "(SELECT FIRST 1 P.SITUACAOTCE FROM PUBLICLIC P WHERE P.NUMLIC = C.NUMLIC "
            "ORDER BY P.DTPUB || P.HORPUB DESC) AS SITUACAOTCE, C.DTENVIO_TCE, C.NUMLIC "
            "FROM CADLIC C LEFT JOIN CADLICITACAO E ON E.NUMLIC = C.NUMLIC "
            "WHERE C.EMPRESA = ? ORDER BY C.LICIT DESC"));
        q.addBindValue(VarENT.toInt());
        if (!q.exec()) {
            Tratar_Erro(q.lastError().text());
        } else {
            while (q.next()) {
                const int l = m_licit.acrescentar();
                m_licit.definir(l, QStringLiteral("EMPRESA"), q.value(0));
                m_licit.definir(l, QStringLiteral("PROCLIC"), q.value(1));
                m_licit.definir(l, QStringLiteral("NUMLICIT"), q.value(2));
                m_licit.definir(l, QStringLiteral("LICIT"), q.value(3).toString().toUpper());
                m_licit.definir(l, QStringLiteral("DATAE"), q.value(4));
                m_licit.definir(l, QStringLiteral("DTPUB"), q.value(5));
                m_licit.definir(l, QStringLiteral("DTHOM"), q.value(6));
                m_licit.definir(l, QStringLiteral("COMP"),
                                q.value(7).isNull() ? QString() : rotuloSituacao(q.value(7).toLongLong()));
                m_licit.definir(l, QStringLiteral("TIPOPUB"), rotuloPublicacao(q.value(8)));
                m_licit.definir(l, CAMPO_DATA, q.value(9));
                m_licit.definir(l, QStringLiteral("NUMLIC"), q.value(10));
            }
        }
    }
    m_licit.mesclarAlteracoes();
    aplicarFiltro();
    m_modelo->recarregar();
}

void TFrmLicitTemp::FazSQLFiltro()
{
    m_textoFiltro = CampoPesq->text().trimmed();
    m_colunaFiltro = ComboColuna->currentIndex();
    aplicarFiltro();
    m_modelo->recarregar();
}

void TFrmLicitTemp::aplicarFiltro()
{
    if (m_textoFiltro.isEmpty()) {
        m_licit.limparFiltro();
        return;
    }
    const QString campo = campoFiltro(m_colunaFiltro);
    const QString procura = m_textoFiltro;
    const int col = m_licit.campoObrigatorio(campo);
    m_licit.definirFiltro([col, procura](const TabelaMemoria &t, int fisica) {
        const QVariant v = t.linhaFisica(fisica).valores[size_t(col)];
        const TipoCampo tipo = t.campos()[col].tipo;
        const QString texto = (tipo == TipoCampo::Data || tipo == TipoCampo::DataHora)
                                  ? textoData(v)
                                  : TabelaMemoria::textoDoValor(t.campos()[col], v);
        return texto.contains(procura, Qt::CaseInsensitive);
    });
}

void TFrmLicitTemp::gravarData(int linha)
{
    if (linha < 0 || linha >= m_licit.quantidade())
        return;
    const QDate data = m_licit.data(linha, CAMPO_DATA);
    // An emptied cell stores NULL: the load then no longer takes the procurement.
    const QVariant valor = data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>());
    ExecSQL(QStringLiteral("UPDATE CADLIC C SET C.DTENVIO_TCE = ? WHERE C.NUMLIC = ? AND C.EMPRESA = ?"),
            {valor, m_licit.inteiro(linha, QStringLiteral("NUMLIC")),
             m_licit.inteiro(linha, QStringLiteral("EMPRESA"))});
    // The list is read again; the user goes on typing dates on the next rows, so the grid keeps the date
    // column where it was in sight instead of starting again from the first column.
    const int rolagem = DBGrid1->horizontalScrollBar()->value();
    const auto reler = [this, linha, rolagem] {
        abrir();
        DBGrid1->doItemsLayout();
        DBGrid1->irParaLinha(qMin(linha, m_licit.quantidade() - 1));
        DBGrid1->horizontalScrollBar()->setValue(rolagem);
    };
    // A date typed in the grid reaches here while the cell's editor is still open, before the grid
    // closes it: reading the list now would take the editor away under the grid, which then closes an
    // editor it no longer has. The list is read once the cell is closed: when the grid has closed it
    // (the delegate's signal, handled by the grid first), or else when the events in hand are done.
    if (!DBGrid1->editando()) {
        reler();
        return;
    }
    m_releitura = reler;
    QMetaObject::invokeMethod(this, &TFrmLicitTemp::relerPendente, Qt::QueuedConnection);
}

void TFrmLicitTemp::relerPendente()
{
    if (!m_releitura)
        return;
    const std::function<void()> reler = std::exchange(m_releitura, {});
    reler();
}
