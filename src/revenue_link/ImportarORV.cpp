/*
 * Turns the receipts found by a search into one write-off row. The dates read by lerPeriodo go to
 * one of the two searches, paid or cancelled, and carregar() copies the table it returns into the
 * grid of ReceitasORV. Ticking a receipt there moves its amount into one of two running sums and
 * records the order of ticks. importarBaixa() builds its row from those sums and the receipts
 * ticked last; it does not repeat the checks of verificarImportacao(), which has to pass first.
 * The tax and non-tax variants share this path and differ by the DescricaoImportacaoORV handed in.
 */
#include "ImportarORV.h"

#include "BaseDados.h"
#include "BaseDadosORV_Aplic.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "ProvedorDados.h"
#include "ServidorORV.h"
#include "TransacaoGravacao.h"

#include <QRegularExpression>

namespace
{

const QString DATAMOVIM = QStringLiteral("DATAMOVIM");
const QString FICHA = QStringLiteral("FICHA");
const QString CODREC = QStringLiteral("CODREC");
const QString TOTALBRUTO = QStringLiteral("TOTALBRUTO");
const QString DATA_EM_BRANCO = QStringLiteral("  /  /    ");

// The paid receipts: revenue entries with a debt year other than the exercise's, on the debt revenues.
const QString SQL_PAGAS = QStringLiteral(
    "select CAST(R.DTLAN AS DATE) as DATAMOVIM, 0 as INSCRICAO_DIV, CAST(R.ANO_DIVIDA AS INT) as ANODIVIDA, "
    "R.FICHA AS FICHA, F.codre AS CODREC, T.nomre as NOMEREC, r.conta as CONTA, r.varec as TOTALBRUTO "
    "from receit R inner join recdis F on F.ficha = R.ficha inner join rectab T on T.codre = F.codre "
    "where R.Ano_Divida is not null   and R.Ano_Divida not in ( SELECT MEXER FROM CADCLI )   ");

// The order is part of the contract with carregar(): the tick column has to stay first, because
// copying starts at column 1, and TOTALBRUTO last, because the last column is the one rewritten as
// an amount.
QList<DefCampo> camposGrade()
{
    return {DefCampo::texto(ReceitasORV::IMPORTAR, 1),
            DefCampo::data(DATAMOVIM),
            DefCampo::inteiro(QStringLiteral("INSCRICAO_DIV")),
            DefCampo::inteiro(QStringLiteral("ANODIVIDA")),
            DefCampo::inteiro(FICHA),
            DefCampo::texto(CODREC, 20),
            DefCampo::texto(QStringLiteral("NOMEREC"), 50),
            DefCampo::texto(QStringLiteral("CONTA"), 20),
            DefCampo::decimal(TOTALBRUTO, 18, 2)};
}

// An amount of the grid as an exact decimal; a packet that carries it as a float is read at cents.
Decimal valorDecimal(const QVariant &v)
{
    // A null amount counts as zero, so ticking such a receipt leaves the sums as they are.
    if (v.isNull())
        return {};
    // A double such as 0.1 + 0.2 has a long binary tail; formatting it with two places gives
    // "0.30", so the sums add exact cents.
    if (v.typeId() == QMetaType::Double)
        return Decimal::deTexto(QString::number(v.toDouble(), 'f', 2));
    return Decimal::deTexto(v.toString());
}

// Decides which sum a receipt belongs to: a code starting "1913" goes to the charges, while
// "1931", "1932" or "9913" goes to the principal.
bool ehEncargo(const QString &codrec)
{
    return codrec.left(4) == QLatin1String("1913");
}

// Outer spaces are accepted, so " 120 " gives 120; an empty text, "12a" or a number beyond 64 bits
// gives nullopt, which keeps a typed 0 distinct from no number.
std::optional<qlonglong> inteiroDigitado(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

bool entre(const QString &modalidade, std::initializer_list<const char *> lista)
{
    // Compared as typed: " 1" and "01" are other modalities.
    for (const char *m : lista)
        if (modalidade == QLatin1String(m))
            return true;
    return false;
}

} // namespace

const QString ReceitasORV::IMPORTAR = QStringLiteral("Importar");

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// values are matched to the struct by position: a field added or moved there must be added or
// moved here and in importacaoNaoTributaria().
const DescricaoImportacaoORV &importacaoTributaria()
{
    static const DescricaoImportacaoORV d{
        true,
        QStringLiteral("Integração de Dados - RECEITA TRIBUTÁRIA - ORV"),
        QStringLiteral("( OBS: Ocorrendo a visualização de receitas NÃO TRIBUTÁRIAS, certifique da "
                       "parametrização correta em:"),
        QStringLiteral("SELECT * FROM TCEMT_INSCDIVTRIB ORDER BY CODIGO DESC"),
        QStringLiteral("TCEMT_BXDIVTRIB"),
        QStringLiteral("TCEMT_EXECDIVTRIB"),
        QStringLiteral("TRIB"),
        QStringLiteral("and ( (F.codre like '1913%') or (F.codre like '1931%') or (F.codre like '9913%') or "
                       "(F.codre like '9931%') )  ")};
    return d;
}

const DescricaoImportacaoORV &importacaoNaoTributaria()
{
    static const DescricaoImportacaoORV d{
        false,
        QStringLiteral("Integração de Dados - RECEITA NÃO TRIBUTÁRIA - ORV"),
        QStringLiteral(
            "( OBS: Ocorrendo a visualização de receitas TRIBUTÁRIAS, certifique da parametrização "
            "correta em:"),
        QStringLiteral("SELECT * FROM TCEMT_INSCDIVNTRIB ORDER BY CODIGO DESC"),
        QStringLiteral("TCEMT_BXDIVNTRIB"),
        QStringLiteral("TCEMT_EXECDIVNTRIB"),
        QStringLiteral("NTRIB"),
        QStringLiteral("and ( (F.codre like '1932%') or (F.codre like '9932%') ) ")};
    return d;
}

// ---- the result grid -------------------------------------------------------------------------------------

ReceitasORV::ReceitasORV() : m_grade(camposGrade()) {}

// The new grid is filled aside and moved in at the end, so a result lacking a field raises its
// error while the receipts, ticks and sums on screen are still untouched.
void ReceitasORV::carregar(const TabelaMemoria &resultado)
{
    TabelaMemoria nova(camposGrade());
    QList<int> origem;
    for (int c = 1; c < nova.quantidadeCampos(); ++c)
        origem << resultado.campoObrigatorio(nova.campos()[c].nome);
    for (int l = 0; l < resultado.quantidade(); ++l) {
        QVariantList valores{QStringLiteral("N")};
        for (int c = 1; c < nova.quantidadeCampos(); ++c) {
            // origem has no entry for the tick column, hence the shift by one: grid column 1 is
            // read through origem[0].
            QVariant v = resultado.valor(l, origem[c - 1]);
            // Amounts are stored as text with two places, whichever type the packet used: a double
            // 1234.5 becomes "1234.50". A null stays null.
            if (c == nova.quantidadeCampos() - 1 && !v.isNull())
                v = valorDecimal(v).paraTexto(2);
            valores << v;
        }
        nova.acrescentar(valores);
    }
    nova.mesclarAlteracoes();
    m_grade = std::move(nova);
    // The recorded ticks are physical rows of the grid just replaced and would point at unrelated
    // receipts. m_dataMovim is not reset here; the next tick overwrites it.
    m_ordem.clear();
    zerarTotais();
}

// Reads by physical row, so the answer does not depend on how the view is sorted at the moment.
QVariant ReceitasORV::valorFisico(int fisica, const QString &campo) const
{
    return m_grade.linhaFisica(fisica).valores[size_t(m_grade.campoObrigatorio(campo))];
}

bool ReceitasORV::marcada(int linha) const
{
    return m_grade.texto(linha, IMPORTAR) == QLatin1String("S");
}

// Adds or subtracts the amount without looking at the present tick, so callers must pass a real
// change of state: ticking a receipt of 100.00 twice would count 200.00. alternar() passes the
// opposite state and marcarFicha() skips receipts already as asked.
void ReceitasORV::marcarFisica(int fisica, bool marcar)
{
    const Decimal valor = valorDecimal(valorFisico(fisica, TOTALBRUTO));
    Decimal &total = ehEncargo(valorFisico(fisica, CODREC).toString()) ? m_encargos : m_bruto;
    // Removed before it is appended, so a row is listed at most once and a receipt ticked again
    // becomes the last. Ticking 3, 5, 2 and unticking 2 leaves 3, 5: dataBaixa() then reads row 5,
    // while m_dataMovim still holds the date of row 2.
    m_ordem.removeAll(fisica);
    if (marcar) {
        total += valor;
        m_dataMovim = valorFisico(fisica, DATAMOVIM).toDate();
        m_ordem << fisica;
    } else {
        total -= valor;
    }
    // The view row of that physical row, to write the tick through the table.
    for (int l = 0; l < m_grade.quantidade(); ++l)
        if (m_grade.linhaFisicaDaVisao(l) == fisica) {
            // This write can move the row when the view is sorted by the tick column, so the scan
            // stops right after it.
            m_grade.definir(l, IMPORTAR, marcar ? QStringLiteral("S") : QStringLiteral("N"));
            break;
        }
}

void ReceitasORV::alternar(int linha)
{
    // A row outside the view, such as -1 for no selection, is ignored.
    if (linha < 0 || linha >= m_grade.quantidade())
        return;
    marcarFisica(m_grade.linhaFisicaDaVisao(linha), !marcada(linha));
}

void ReceitasORV::marcarFicha(const QString &ficha, bool marcar)
{
    if (ficha.trimmed().isEmpty())
        return;
    const std::optional<qlonglong> numero = inteiroDigitado(ficha);
    if (!numero)
        throw ErroAplicacao(QStringLiteral("'%1' não é um número de ficha válido.").arg(ficha));
    // The rows are gathered before the first tick is changed, since a tick can reorder the view
    // under the loop. With three receipts of ficha 120, one already ticked, ticking gathers the
    // other two, and the first is not added again.
    QList<int> fisicas;
    for (int l = 0; l < m_grade.quantidade(); ++l)
        if (!m_grade.nulo(l, m_grade.campoObrigatorio(FICHA)) && m_grade.inteiro(l, FICHA) == *numero &&
            marcada(l) != marcar)
            fisicas << m_grade.linhaFisicaDaVisao(l);
    for (int f : fisicas)
        marcarFisica(f, marcar);
}

// Resets the sums alone. Ticks and m_ordem are cleared separately by the methods here that call
// it; otherwise unticking a receipt of 100.00 afterwards would bring its sum to -100.00.
void ReceitasORV::zerarTotais()
{
    m_bruto = Decimal();
    m_encargos = Decimal();
}

void ReceitasORV::desmarcarTodas()
{
    // By physical row: a grid sorted by the tick column moves a receipt as it is unticked.
    QList<int> fisicas;
    for (int l = 0; l < m_grade.quantidade(); ++l)
        if (marcada(l))
            fisicas << m_grade.linhaFisicaDaVisao(l);
    // The view position is looked up again for each receipt because the previous write may have
    // shifted the others. marcarFisica() is not needed: order and sums are cleared as a whole
    // below.
    for (int f : fisicas)
        for (int l = 0; l < m_grade.quantidade(); ++l)
            if (m_grade.linhaFisicaDaVisao(l) == f) {
                m_grade.definir(l, IMPORTAR, QStringLiteral("N"));
                break;
            }
    m_ordem.clear();
    zerarTotais();
}

// Unlike carregar(), this also forgets the date of the last tick.
void ReceitasORV::limpar()
{
    m_grade.esvaziar();
    m_ordem.clear();
    m_dataMovim = QDate();
    zerarTotais();
}

// Gives a null date when nothing is ticked or the receipt has no date; anoRef() turns either case
// into a null text.
QDate ReceitasORV::dataBaixa() const
{
    const int f = ultimaMarcada();
    return f < 0 ? QDate() : valorFisico(f, DATAMOVIM).toDate();
}

QString ReceitasORV::anoRef() const
{
    const QDate d = dataBaixa();
    // Padded to four digits to fit the ANOREF column: the year 987 becomes "0987".
    return d.isValid() ? QString::number(d.year()).rightJustified(4, QLatin1Char('0')) : QString();
}

QString ReceitasORV::codRec() const
{
    const int f = ultimaMarcada();
    return f < 0 ? QString() : valorFisico(f, CODREC).toString();
}

// ---- searches
// ----------------------------------------------------------------------------------------------

std::optional<PeriodoMovimento> lerPeriodo(const QString &inicio, const QString &fim, QString *erro)
{
    static const QRegularExpression digito(QStringLiteral("\\d"));
    PeriodoMovimento p;
    // Reads one box and returns false just for a text that has digits but is no date, such as
    // "31/02/2024". A blank box succeeds, leaves its date unset and sends the blank mask.
    auto ler = [&](const QString &texto, QString &enviado, std::optional<QDate> &data) {
        if (!texto.contains(digito)) {
            enviado = DATA_EM_BRANCO;
            return true;
        }
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return false;
        enviado = texto.trimmed();
        data = d;
        return true;
    };
    if (!ler(inicio, p.textoInicio, p.inicio) || !ler(fim, p.textoFim, p.fim)) {
        if (erro)
            *erro = QStringLiteral("Data de Movimento inválida! Informe as datas no formato dd/mm/aaaa.");
        return std::nullopt;
    }
    return p;
}

// The period filters the result when both dates were given; with a single date it is left out and
// the receipts of any date come back.
TabelaMemoria pesquisarPagas(TDM &dm, const DescricaoImportacaoORV &d, const PeriodoMovimento &p)
{
    // The fixed text ends inside its where clause, so whatever is appended has to begin with
    // "and".
    QString sql = SQL_PAGAS + d.codigosPagas;
    QVariantList valores;
    if (p.completo()) {
        sql += QStringLiteral(" AND R.DTLAN BETWEEN ? AND ? ");
        valores << *p.inicio << *p.fim;
    }
    return ProvedorDados::consultar(dm.Conexao(), sql, valores);
}

std::optional<TabelaMemoria> pesquisarCanceladas(TDM &dm, ServidorORV &servidor,
                                                 const DescricaoImportacaoORV &d, const QString &empresa,
                                                 const PeriodoMovimento &p)
{
    // The connection is opened first because the municipality check is given the server to work
    // with. An error raised while connecting leaves this function before any search.
    if (!servidor.conectado())
        servidor.conectar();
    if (!mesmaPrefeituraORV(dm, servidor))
        return std::nullopt;
    return servidor._ConsultaDividaAtivaManual(empresa, QString(), QString(), QString(), p.textoInicio,
                                               p.textoFim, d.tipoDivida, QStringLiteral("C"));
}

// ---- the import
// ----------------------------------------------------------------------------------------------

std::optional<FalhaImportacao>
verificarImportacao(const DadosImportacao &d,
                    const std::function<bool(const QString &, const QString &)> &leiExiste)
{
    using F = FocoImportacao;
    // Order matters from here on: the first failure is returned, along with the field to focus.
    const TipoMensagem aviso = TipoMensagem::Aviso;
    if (d.codigoInscricao.isNull() || d.codigoInscricao.toString().isEmpty())
        return FalhaImportacao{
            QStringLiteral(
                "Indique a referência da Inscrição da Dívida Ativa que deseja importar os dados !"),
            aviso, F::Inscricao};
    const QString &m = d.modalidade;
    if (m.isEmpty())
        return FalhaImportacao{QStringLiteral("Campo Modalidade é Obrigatório !"), aviso, F::Modalidade};
    // Modality "1" needs a reason and a law, "7" a reason but no law, and "4" neither. What is not
    // needed must be blank, so text left over from another modality is refused rather than saved.
    const bool exigeMotivo = entre(m, {"1", "2", "3", "7"});
    const bool exigeLei = entre(m, {"1", "2", "3"});
    const bool semMotivo = d.motivo.trimmed().isEmpty();
    if (exigeMotivo && semMotivo)
        return FalhaImportacao{QStringLiteral("Campo Motivo Obrigatório!!!"), aviso, F::Motivo};
    if (!exigeMotivo && !semMotivo)
        return FalhaImportacao{
            QStringLiteral("Campo Motivo não deve ser preenchido quando a Modalidade da Baixar "
                           "for diferente de 1, 2, 3 e 7!!!"),
            aviso, F::Motivo};
    if (exigeLei) {
        if (Empty(d.lei))
            return FalhaImportacao{
                QStringLiteral("Campo Lei Obrigatório, quando a Modalidade da Baixa igual a 1, 2 ou 3 !"),
                aviso, F::Lei};
        if (d.anoLei.trimmed().isEmpty())
            return FalhaImportacao{
                QStringLiteral("Campo Ano Lei Obrigatório, quando a Modalidade da Baixa igual a 1, 2 ou 3 !"),
                aviso, F::AnoLei};
        // Asked last, so the lookup runs with both law fields filled in.
        if (!leiExiste(d.lei, d.anoLei))
            return FalhaImportacao{
                QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS !"),
                TipoMensagem::Erro, F::Lei};
        // The checks below are for modalities that take no law, so the others must leave here.
        return std::nullopt;
    }
    if (!d.lei.trimmed().isEmpty())
        return FalhaImportacao{
            QStringLiteral("Campo Lei não deve ser preenchido quando as Modalidade da Baixa for "
                           "diferente de 1, 2 e 3!!!"),
            aviso, F::Lei};
    if (!d.anoLei.trimmed().isEmpty())
        return FalhaImportacao{
            QStringLiteral("Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa "
                           "for diferente de 1, 2 e 3!!!"),
            aviso, F::AnoLei};
    return std::nullopt;
}

bool leiCadastrada(TDM &dm, const QString &lei, const QString &anoLei)
{
    const std::optional<qlonglong> numero = inteiroDigitado(lei);
    const std::optional<qlonglong> ano = inteiroDigitado(anoLei);
    // Texts that are not numbers are answered without a query; the columns are compared with
    // numbers, so "0123" finds law 123.
    if (!numero || !ano)
        return false;
    return !ProvedorDados::consultar(
                dm.Conexao(),
                QStringLiteral("Select LEI_NUMERO from TCEMT_LEI where LEI_Numero = ? and "
                               "lei_ano = ?"),
                {*numero, *ano})
                .vazia();
}

ResultadoImportacao importarBaixa(TDM &dm, const DescricaoImportacaoORV &desc, const DadosImportacao &d,
                                  ReceitasORV &receitas)
{
    // Charges alone are not imported: with 50.00 ticked under 1913 and no principal, the function
    // stops here and the ticks remain.
    if (receitas.totalBruto() <= Decimal()) {
        notificador().mensagem(QStringLiteral("Nenhum valor principal marcado: nada foi importado."),
                               TipoMensagem::Aviso);
        return ResultadoImportacao::NadaImportado;
    }
    QList<DefCampo> campos{DefCampo::inteiro(QStringLiteral("CODIGO")),
                           DefCampo::inteiro(QStringLiteral("CODINSC")),
                           DefCampo::texto(QStringLiteral("MODALIDADE"), 2),
                           DefCampo::data(QStringLiteral("DTBAIXA")),
                           DefCampo::decimal(QStringLiteral("VLRPRINCIPAL"), 20, 2),
                           DefCampo::decimal(QStringLiteral("VLRENCARGOS"), 20, 2),
                           DefCampo::texto(QStringLiteral("MOTIVO"), 120),
                           DefCampo::inteiro(QStringLiteral("LEI_NUMERO")),
                           DefCampo::texto(QStringLiteral("ANOLEI"), 4)};
    // Matched to campos by position, so both lists must change together. Blank optional fields are
    // written as null, not as empty text.
    QVariantList valores{0,
                         d.codigoInscricao,
                         d.modalidade,
                         receitas.dataBaixa(),
                         receitas.totalBruto().paraTexto(2),
                         receitas.totalEncargos().paraTexto(2),
                         d.motivo.trimmed().isEmpty() ? QVariant() : QVariant(d.motivo),
                         Empty(d.lei) ? QVariant() : QVariant(inteiroDigitado(d.lei).value_or(0)),
                         d.anoLei.trimmed().isEmpty() ? QVariant() : QVariant(d.anoLei)};
    // Ticking a receipt of 10/03, then one of 15/03, and unticking the second gives DTBAIXA 10/03
    // but DTINSC 15/03, as dataMovim() ignores unticking.
    if (!desc.tributaria) {
        campos << DefCampo::inteiro(QStringLiteral("EMPRESA")) << DefCampo::data(QStringLiteral("DTINSC"))
               << DefCampo::texto(QStringLiteral("ANOREF"), 4)
               << DefCampo::texto(QStringLiteral("CODRE"), 25);
        valores << d.empresa << receitas.dataMovim() << receitas.anoRef() << receitas.codRec();
    }
    // A fresh row each time: a failed import leaves nothing pending, so a retry writes one row only.
    TabelaMemoria baixa(campos);
    baixa.acrescentar(valores);

    // Stays false unless the transaction started, the row was applied and the commit succeeded.
    // The inner block destroys the transaction object before a message is shown, so no message box
    // waits with it open.
    bool ok = false;
    {
        TransacaoGravacao t(dm);
        if (t.ativa()) {
            OpcoesAtualizacao o;
            o.tabela = desc.tabelaBaixas;
            o.camposChave = {QStringLiteral("CODIGO")};
            // Taken from campos, so the four extra fields of the non-tax row are included without
            // a second list.
            for (const DefCampo &c : campos)
                o.camposTabela << c.nome;
            // The commit is attempted just when the row was applied without error.
            ok = ProvedorDados(dm.Conexao()).aplicarAlteracoes(baixa, o).ok() && t.confirmar();
        }
    }
    if (!ok) {
        notificador().mensagem(QStringLiteral("Erro ao Importar os Registros !"), TipoMensagem::Erro);
        return ResultadoImportacao::Falhou;
    }
    notificador().mensagem(QStringLiteral("Importação realizada com Sucesso !"), TipoMensagem::Informacao);
    // Clearing the sums makes an immediate second import stop at the check for a zero principal.
    receitas.desmarcarTodas();
    return ResultadoImportacao::Gravada;
}
