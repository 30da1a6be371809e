/*
 * Enlarges the demonstration data inside the database itself by running SQL built from two static
 * tables, one of tables with the rule for each changed column and one of key domains. Gerador
 * first measures the key spacing M of each domain, then counts the model rows to choose copy
 * counts, and only then copies table by table, because the generated SQL holds both numbers as
 * literals. A row's copy number is not stored anywhere: it is worked out again from the row's own
 * key. The entity registrations and the index statistics come after the copies. The first failure
 * stops the run and rolls back the transaction then open.
 */
#include "MunicipioSintetico.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// What a copy does to a column.
enum class Regra {
    Copia,   // key of a domain: original + (K mod copies of the domain) × M
    Rodada,  // second key of a composite one: original + (K / copies of the base domain) × M
    Data,    // a date (or timestamp) of the exercise: moved to the copy's month, the day kept (at most 28)
    Empresa, // the entity: 1 for even K, 2 to 8 for odd K
    Texto,   // a text code "NNNN/AA": the copy number (mod the domain's copies) in five digits
    Falha,   // emptied in one copy in a hundred
};

// One rule for one column. A column of the table without an entry here is copied unchanged, so a
// key column left out would repeat its value in every copy.
struct Coluna {
    const char *nome;
    Regra regra;
    const char *dominio = ""; // Copia, Rodada (the sub-domain), Texto
    const char *base = "";    // Rodada: the domain whose copies the first key counts
};

// One table to enlarge. chaveK must be the exact inverse of the rules on its key columns: when a
// copy is written with number K, the expression has to give K again from the new row, or the next
// statement picks the wrong source rows.
struct Tabela {
    const char *nome;
    const char *dominio; // the domain whose copy count is this table's
    const char *modelo;  // the demonstration rows copied (always rows of entity 1); copies are copied again
    const char *chaveK;  // SQL giving a row's copy number, with {M:dom} and {C:dom}
    double porAno;       // rows of entity 1 in a year at escala 1
    std::vector<Coluna> colunas;
};

// clang-format off
const std::vector<Tabela> &tabelas()
{
    // For a composite key the copy number is split in two. With 24 copies of licitacao, copy 50 of
    // a CADPROLIC row takes NUMLIC of copy 50 mod 24 = 2 and ITEM of round 50 / 24 = 2, and chaveK
    // joins them again as 2 * 24 + 2 = 50. The condition CODIF > 0 on DESFOR matters because Copia
    // leaves a zero key as it is, so such a row would never get a new key.
    static const std::vector<Tabela> t = {
        {"DESFOR", "credor", "CODIF > 0", "CODIF / {M:credor}", 60000,
         {{"CODIF", Regra::Copia, "credor"}, {"INSMF", Regra::Falha}}},
        {"CADLIC", "licitacao", "EMPRESA = 1", "NUMLIC / {M:licitacao}", 3000,
         {{"NUMLIC", Regra::Copia, "licitacao"}, {"EMPRESA", Regra::Empresa}, {"DATAE", Regra::Data},
          {"DTPUB", Regra::Data}, {"DTHOM", Regra::Data}, {"DTADJ", Regra::Data}, {"DTENC", Regra::Data},
          {"DTREAL", Regra::Data}}},
        {"CADPROLIC", "item", "NUMLIC IN (SELECT NUMLIC FROM CADLIC WHERE EMPRESA = 1)",
         "(ITEM / {M:item}) * {C:licitacao} + NUMLIC / {M:licitacao}", 50000,
         {{"NUMLIC", Regra::Copia, "licitacao"}, {"ITEM", Regra::Rodada, "item", "licitacao"}}},
        {"CONTRATOS", "contrato", "EMPRESA = 1", "CASE WHEN POSITION('/' IN CODIGO) = 6 THEN "
         "CAST(SUBSTRING(CODIGO FROM 1 FOR 5) AS INTEGER) ELSE 0 END",
         5000,
         {{"CODIGO", Regra::Texto, "contrato"}, {"EMPRESA", Regra::Empresa}, {"CODIF", Regra::Copia, "credor"},
          {"NUMLIC", Regra::Copia, "licitacao"}, {"DTASSI", Regra::Data}, {"VIGENI", Regra::Data}}},
        {"DESPES", "empenho", "EMPRESA = 1 AND EXTRACT(YEAR FROM DATAE) = 2017", "PKEMP / {M:empenho}", 150000,
         {{"PKEMP", Regra::Copia, "empenho"}, {"NEMPG", Regra::Copia, "empenho"}, {"EMPRESA", Regra::Empresa},
          {"DATAE", Regra::Data}, {"DTPAG", Regra::Data}, {"CODIF", Regra::Copia, "credor"},
          {"NUMLIC", Regra::Copia, "licitacao"}, {"CONTRATO", Regra::Texto, "contrato"}}},
        {"VIEWLIQ", "liquidacao", "PKEMP IN (SELECT PKEMP FROM DESPES WHERE EMPRESA = 1)",
         "(NUMSUB / {M:sub}) * {C:empenho} + PKEMP / {M:empenho}", 200000,
         {{"PKEMP", Regra::Copia, "empenho"}, {"NUMSUB", Regra::Rodada, "sub", "empenho"}, {"DATAE", Regra::Data},
          {"DTATESTO", Regra::Data}, {"DTPAG", Regra::Data}, {"VENCI", Regra::Data}}},
        {"DESSUB", "liquidacao", "PKEMP IN (SELECT PKEMP FROM DESPES WHERE EMPRESA = 1)",
         "(NUMSUB / {M:sub}) * {C:empenho} + PKEMP / {M:empenho}", 200000,
         {{"PKEMP", Regra::Copia, "empenho"}, {"NUMSUB", Regra::Rodada, "sub", "empenho"}, {"DATAE", Regra::Data}}},
        {"NOTA", "liquidacao", "PKEMP IN (SELECT PKEMP FROM DESPES WHERE EMPRESA = 1)",
         "(NUMSUB / {M:sub}) * {C:empenho} + PKEMP / {M:empenho}", 100000,
         {{"PKEMP", Regra::Copia, "empenho"}, {"NUMSUB", Regra::Rodada, "sub", "empenho"}, {"DTLAN", Regra::Data}}},
        {"VIEWVAPAG", "liquidacao", "PKEMP IN (SELECT PKEMP FROM DESPES WHERE EMPRESA = 1)",
         "(NUMSUB / {M:sub}) * {C:empenho} + PKEMP / {M:empenho}", 200000,
         {{"PKEMP", Regra::Copia, "empenho"}, {"NUMSUB", Regra::Rodada, "sub", "empenho"}, {"DTPAG", Regra::Data}}},
        {"ORDPAG", "ordem", "EMPRESA = 1", "ORDPG / {M:ordem}", 200000,
         {{"ORDPG", Regra::Copia, "ordem"}, {"ORDPGSEQ", Regra::Copia, "ordem"}, {"EMPRESA", Regra::Empresa},
          {"DTPAG", Regra::Data}, {"DATAE", Regra::Data}}},
        {"SUBORD", "ordem", "ORDPG IN (SELECT ORDPG FROM ORDPAG WHERE EMPRESA = 1)", "ORDPG / {M:ordem}", 200000,
         {{"ORDPG", Regra::Copia, "ordem"}, {"PKEMP", Regra::Copia, "empenho"},
          {"NUMSUB", Regra::Rodada, "sub", "empenho"}}},
        {"RATEIO_PAGAMENTO", "rateio", "EMPRESA = 1", "ID / {M:rateio}", 200000,
         {{"ID", Regra::Copia, "rateio"}, {"ORDPG", Regra::Copia, "ordem"}, {"PKEMP", Regra::Copia, "empenho"},
          {"NEMPG", Regra::Copia, "empenho"}, {"NUMSUB", Regra::Rodada, "sub", "empenho"},
          {"EMPRESA", Regra::Empresa}, {"DTLAN", Regra::Data}}},
        {"RECEIT", "receita", "EXTRACT(YEAR FROM DTLAN) = 2017 AND FICHA IN (SELECT FICHA FROM RECDIS WHERE EMPRESA = 1)",
         "NLANC / {M:receita}", 500000,
         {{"NLANC", Regra::Copia, "receita"}, {"NLANC_ANULA", Regra::Copia, "receita"},
          {"PKEMP", Regra::Copia, "empenho"}, {"DTLAN", Regra::Data}}},
        {"PT_CADPAT", "bem", "EMPRESA_PAT = 1", "CODIGO_PAT / {M:bem}", 100000,
         {{"CODIGO_PAT", Regra::Copia, "bem"}, {"EMPRESA_PAT", Regra::Empresa}, {"DATAE_PAT", Regra::Data},
          {"CODIGO_FOR_PAT", Regra::Copia, "credor"}, {"DISCR_PAT", Regra::Falha}}},
        {"PT_MOVBEM", "bem", "CODIGO_PAT_MOV IN (SELECT CODIGO_PAT FROM PT_CADPAT WHERE EMPRESA_PAT = 1)",
         "CODIGO_PAT_MOV / {M:bem}", 120000,
         {{"CODIGO_PAT_MOV", Regra::Copia, "bem"}, {"EMPRESA_MOV", Regra::Empresa}, {"DATA_MOV", Regra::Data},
          {"NUMLIC_MOV", Regra::Copia, "licitacao"}}},
        {"CONDIA_TCE", "diario", "UG = 1 AND IE NOT IN ('1', '2')", "SEQUENCIA / {M:diario}", 2000000,
         {{"SEQUENCIA", Regra::Copia, "diario"}, {"SEQ_SAGRES", Regra::Copia, "diario"}, {"UG", Regra::Empresa},
          {"DATAE", Regra::Data}, {"PKEMP", Regra::Copia, "empenho"}, {"ORDPGSEQ", Regra::Copia, "ordem"}}},
    };
    return t;
}

// The columns of each domain (where its original keys are looked for, to choose M).
const QHash<QString, QStringList> &colunasDominio()
{
    // A column under a Copia or Rodada rule must be listed under its domain, references included.
    // If a reference held 1200 while M came out as 1000, the MOD in the rules would cut it to 200
    // and point it at another row. The domain contrato has no columns because its key is text, and
    // no expression uses its M.
    static const QHash<QString, QStringList> d = {
        {"credor", {"DESFOR.CODIF", "DESPES.CODIF", "CONTRATOS.CODIF", "PT_CADPAT.CODIGO_FOR_PAT"}},
        {"licitacao", {"CADLIC.NUMLIC", "CADPROLIC.NUMLIC", "DESPES.NUMLIC", "CONTRATOS.NUMLIC", "PT_MOVBEM.NUMLIC_MOV"}},
        {"item", {"CADPROLIC.ITEM"}},
        {"empenho", {"DESPES.PKEMP", "DESPES.NEMPG", "VIEWLIQ.PKEMP", "DESSUB.PKEMP", "NOTA.PKEMP", "VIEWVAPAG.PKEMP",
                     "SUBORD.PKEMP", "RATEIO_PAGAMENTO.PKEMP", "RATEIO_PAGAMENTO.NEMPG", "RECEIT.PKEMP", "CONDIA_TCE.PKEMP"}},
        {"sub", {"VIEWLIQ.NUMSUB", "DESSUB.NUMSUB", "NOTA.NUMSUB", "VIEWVAPAG.NUMSUB", "SUBORD.NUMSUB",
                 "RATEIO_PAGAMENTO.NUMSUB"}},
        {"ordem", {"ORDPAG.ORDPG", "ORDPAG.ORDPGSEQ", "SUBORD.ORDPG", "RATEIO_PAGAMENTO.ORDPG", "CONDIA_TCE.ORDPGSEQ"}},
        {"rateio", {"RATEIO_PAGAMENTO.ID"}},
        {"receita", {"RECEIT.NLANC", "RECEIT.NLANC_ANULA"}},
        {"bem", {"PT_CADPAT.CODIGO_PAT", "PT_MOVBEM.CODIGO_PAT_MOV"}},
        {"diario", {"CONDIA_TCE.SEQUENCIA", "CONDIA_TCE.SEQ_SAGRES"}},
        {"contrato", {}},
    };
    return d;
}
// clang-format on

struct Gerador {
    // Text of the failure, set by the method that met it. It stays empty when a commit or the
    // start of a transaction fails, and gerarMunicipioSintetico then takes the connection's own
    // error.
    QString erro;
    std::function<void(const QString &)> progresso;
    QSqlDatabase db;
    double escala = 1;
    // Shifts the months of the Data rule and selects the copies that the Falha rule empties.
    int semente = 1;
    // Filled by medirDominios before the first copy and fixed from then on, since the keys already
    // written depend on it.
    QHash<QString, qint64> m;      // M of each domain
    // Complete before the first copy, because a table also reduces its references modulo the
    // counts of other domains.
    QHash<QString, qint64> copias; // copies of each domain (of its table)

    // Runs one statement and, when linhas is given, stores the number of rows it affected. On
    // failure erro receives the statement followed by the database's message.
    bool executar(const QString &sql, qint64 *linhas = nullptr)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            erro = sql + QLatin1Char('\n') + q.lastError().text();
            return false;
        }
        if (linhas)
            *linhas = q.numRowsAffected();
        return true;
    }

    // Reads the first column of the first row as an integer. Since -1 means failure, it suits only
    // queries whose result cannot be negative, such as the counts and largest keys asked for here.
    qint64 numero(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) {
            erro = sql + QLatin1Char('\n') + q.lastError().text();
            return -1;
        }
        return q.value(0).toLongLong();
    }

    // Puts the measured numbers in place of {M:dom} and {C:dom}. A name missing from the maps
    // stays in the text as it is, so both maps must be filled before this is called.
    QString substituir(QString texto) const
    {
        for (auto it = m.begin(); it != m.end(); ++it)
            texto.replace(QStringLiteral("{M:%1}").arg(it.key()), QString::number(it.value()));
        for (auto it = copias.begin(); it != copias.end(); ++it)
            texto.replace(QStringLiteral("{C:%1}").arg(it.key()), QString::number(it.value()));
        return texto;
    }

    // M of each domain: the next power of ten above its largest original key.
    bool medirDominios()
    {
        // The largest key is taken over whole tables, not just entity 1, so every demonstration
        // row has a key below M and therefore copy number 0. It has to run before any copying, as
        // the copies raise these maxima.
        for (auto it = colunasDominio().begin(); it != colunasDominio().end(); ++it) {
            qint64 maior = 0;
            for (const QString &c : it.value()) {
                const QStringList p = c.split(QLatin1Char('.'));
                const qint64 v =
                    numero(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(p[1], p[0]));
                if (v < 0)
                    return false;
                maior = std::max(maior, v);
            }
            // The comparison includes equality, so M is strictly above the largest key: 999 gives
            // 1000, 1000 gives 10000, and a domain with no keys gives 10.
            qint64 mm = 10;
            while (mm <= maior)
                mm *= 10;
            m.insert(it.key(), mm);
        }
        return true;
    }

    // Builds the SQL for a column's value in the new row. kn is the SQL for the new copy number,
    // while the column itself is read from the source row, which may already be a copy; the key
    // rules therefore strip the old copy part with MOD before adding the new one.
    QString expressao(const Coluna &c, const QString &kn) const
    {
        const QString n = QString::fromLatin1(c.nome);
        const QString dom = QString::fromLatin1(c.dominio);
        switch (c.regra) {
        // With M = 1000 and 24 copies, key 37 becomes 5037 in copy 5. Copying that row on as copy
        // 13 gives MOD(5037, 1000) + 13 * 1000 = 13037. A reference from copy 30 of a larger table
        // wraps to 30 mod 24 = 6, that is 6037. NULL and 0 stay as they are, so an empty reference
        // does not start pointing at a row.
        case Regra::Copia:
            return QStringLiteral(
                       "CASE WHEN %1 IS NULL OR %1 = 0 THEN %1 ELSE MOD(%1, %2) + MOD(%3, %4) * %2 END")
                .arg(n)
                .arg(m.value(dom))
                .arg(kn)
                .arg(copias.value(dom));
        // With M = 10 and 24 copies of the base domain, sub-key 1 in copy 50 becomes 1 + (50 / 24)
        // * 10 = 21. The first key repeats every 24 copies, and this round number keeps the pair
        // unique. Unlike in Copia, a zero is moved too.
        case Regra::Rodada:
            return QStringLiteral("CASE WHEN %1 IS NULL THEN %1 ELSE MOD(%1, %2) + (%3 / %4) * %2 END")
                .arg(n)
                .arg(m.value(dom))
                .arg(kn)
                .arg(copias.value(QString::fromLatin1(c.base)));
        // Adds a number of whole days to the value, so a timestamp keeps its time. With seed 1,
        // copy 5 goes to month (5 / 2 + 1) mod 12 = 3 counted from January: 2017-03-31 becomes
        // 2017-04-28. The limit of 28 makes the day exist in every month. Dates outside 2017 are
        // left alone.
        case Regra::Data:
            return QStringLiteral(
                       "CASE WHEN %1 IS NULL OR EXTRACT(YEAR FROM %1) <> 2017 THEN %1 ELSE "
                       "DATEADD(DATEDIFF(DAY FROM CAST(%1 AS DATE) TO DATEADD(MINVALUE(EXTRACT(DAY FROM %1), "
                       "28) - 1 "
                       "DAY TO DATEADD(MOD(%2 / 2 + %3, 12) MONTH TO DATE '2017-01-01'))) DAY TO %1) END")
                .arg(n, kn)
                .arg(semente % 12);
        // Copies 1, 3 and 13 go to entities 2, 3 and 8, and copy 15 starts again at 2.
        case Regra::Empresa:
            return QStringLiteral("CASE WHEN MOD(%1, 2) = 0 THEN 1 ELSE 2 + MOD(%1 / 2, 7) END").arg(kn);
        // The copy number replaces the digits before the slash: "0012/17" in copy 3 becomes
        // "00003/17". The five digits put the slash at position 6, which is how the chaveK of
        // CONTRATOS tells a copy from a demonstration row. Copy numbers that reduce to 0 keep the
        // text, and so refer to the demonstration contract.
        case Regra::Texto:
            return QStringLiteral(
                       "CASE WHEN %1 IS NULL OR POSITION('/' IN %1) = 0 OR MOD(%2, %3) = 0 THEN %1 "
                       "ELSE LPAD(MOD(%2, %3), 5, '0') || SUBSTRING(%1 FROM POSITION('/' IN %1)) END")
                .arg(n, kn)
                .arg(copias.value(dom));
        case Regra::Falha:
            return QStringLiteral("CASE WHEN MOD(%1 * 7919 + %2, 100) = 0 THEN NULL ELSE %3 END")
                .arg(kn)
                .arg(semente)
                .arg(n);
        }
        return n;
    }

    // Lists the columns in table order, without the computed ones, which an INSERT cannot set. The
    // system tables pad names with blanks, hence the TRIM. A failed query also gives an empty
    // list, without setting erro.
    QStringList colunasTabela(const QString &tabela)
    {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND "
                           "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"));
        q.addBindValue(tabela);
        QStringList r;
        if (q.exec())
            while (q.next())
                r << q.value(0).toString();
        return r;
    }

    // Copies of a table: twice its share of entity 1 (the other entities hold the odd copies), over the
    // rows of a copy, rounded up to a multiple of 24.
    qint64 contarCopias(const Tabela &t, qint64 modelos) const
    {
        // With 150000 rows a year, escala 1 and 70 model rows, the target is 300000 / 70 = 4285.7
        // copies, rounded up to 179 * 24 = 4296. The lower bound of 1 avoids a division by zero
        // when no model row exists.
        const double alvo = 2.0 * t.porAno * escala / double(std::max<qint64>(modelos, 1));
        // Reducing a copy number modulo a multiple of 24 leaves K mod 24 unchanged, and with it
        // both the parity of K and its month, K / 2 mod 12. A small escala still gives 24 copies.
        const qint64 c = std::max<qint64>(24, qint64(std::ceil(alvo / 24.0)) * 24);
        return c;
    }

    // Writes copies 1 to c - 1 of one table in doubling steps. It needs both maps complete and
    // leaves the commit to gerar.
    bool copiar(const Tabela &t)
    {
        QElapsedTimer relogio;
        relogio.start();
        const QString nome = QString::fromLatin1(t.nome);
        const QString modelo = QString::fromLatin1(t.modelo);
        const QString k = QLatin1Char('(') + substituir(QString::fromLatin1(t.chaveK)) + QLatin1Char(')');
        const qint64 c = copias.value(QString::fromLatin1(t.dominio));
        const QStringList cols = colunasTabela(nome);
        if (cols.isEmpty()) {
            erro = QStringLiteral("A tabela %1 não tem colunas.").arg(nome);
            return false;
        }
        qint64 total = 0;
        // With c = 24, the steps p = 1, 2, 4, 8 and 16 write copies 1, 2-3, 4-7, 8-15 and 16-23.
        // The condition K + p < c cuts the last step short when c is not a power of two.
        for (qint64 p = 1; p < c; p *= 2) {
            // The parentheses are needed because the rules divide this expression and multiply the
            // result.
            const QString kn = QStringLiteral("(%1 + %2)").arg(k).arg(p);
            QStringList valores;
            for (const QString &col : cols) {
                QString v = col;
                for (const Coluna &regra : t.colunas)
                    if (col == QLatin1String(regra.nome))
                        v = expressao(regra, kn);
                valores << v;
            }
            // Model rows are chosen by the table's own condition, but copies by K > 0 alone, since
            // odd copies belong to other entities and would fail a test for entity 1. The
            // condition K < p also keeps the rows a statement inserts out of its own source, as
            // they all have numbers from p up.
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE (%5 > 0 OR (%4)) AND %5 < %6 "
                               "AND %5 + %6 < %7")
                    .arg(nome, cols.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), modelo, k)
                    .arg(p)
                    .arg(c);
            qint64 n = 0;
            if (!executar(sql, &n))
                return false;
            total += n;
        }
        // The callback may be empty, and calling an empty std::function would throw.
        if (progresso)
            progresso(QStringLiteral("%1 %2 cópias %3 linhas novas %4 s")
                          .arg(nome, -18)
                          .arg(c, 8)
                          .arg(total, 10)
                          .arg(double(relogio.elapsed()) / 1000.0, 6, 'f', 1));
        return true;
    }

    // Runs the steps in the order they depend on each other, inside a transaction that the caller
    // has already opened.
    bool gerar()
    {
        if (!medirDominios())
            return false;
        // The copy count of each domain from its table's rows of entity 1.
        for (const Tabela &t : tabelas()) {
            const QString dom = QString::fromLatin1(t.dominio);
            // All the counts are taken before the first copy; later the same condition would count
            // copies of entity 1 as model rows too.
            const qint64 modelos =
                numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                           .arg(QString::fromLatin1(t.nome), QString::fromLatin1(t.modelo)));
            if (modelos < 0)
                return false;
            // Tables that share a domain, such as the four of liquidacao, must have the same
            // number of copies for their rows to match, so the largest count wins and some of them
            // may exceed their own share.
            copias.insert(dom, std::max(copias.value(dom), contarCopias(t, modelos)));
        }
        copias.insert(QStringLiteral("sub"), copias.value(QStringLiteral("liquidacao")));
        for (const Tabela &t : tabelas())
            if (!copiar(t) || !db.commit() || !db.transaction())
                return false;
        // Entities 3 to 8 that the demo does not register already (its pension institute is one), registered
        // as entity 2 is.
        const QStringList cols = colunasTabela(QStringLiteral("TABEMPRESA"));
        // The range follows from the Empresa rule, which gives entities 2 to 8; change both
        // together. If entity 2 is not registered, the INSERT selects no row and adds nothing.
        for (int e = 3; e <= 8; ++e) {
            QStringList v;
            for (const QString &c : cols)
                v << (c == QLatin1String("EMPRESA") ? QString::number(e) : c);
            if (!executar(QStringLiteral("INSERT INTO TABEMPRESA (%1) SELECT %2 FROM TABEMPRESA WHERE EMPRESA = 2 "
                                         "AND NOT EXISTS (SELECT 1 FROM TABEMPRESA X WHERE X.EMPRESA = %3)")
                              .arg(cols.join(QLatin1Char(',')), v.join(QLatin1Char(',')), QString::number(e))))
                return false;
        }
        if (!db.commit() || !db.transaction())
            return false;
        // The index statistics as a database in use has them (the maintenance after a restore or a large
        // import): computed on the empty tables of the schema, they would make the optimizer pick plans no
        // accounting database runs.
        QStringList indices;
        {
            // The names are read into a list and the query is destroyed at the end of this block,
            // so no cursor on RDB$INDICES is open while the statements below run.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral(
                    "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
                erro = q.lastError().text();
                return false;
            }
            while (q.next())
                indices << q.value(0).toString();
        }
        // The double quotes make the database take each name exactly as stored, including its
        // letter case.
        for (const QString &i : std::as_const(indices))
            if (!executar(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(i)))
                return false;
        return db.commit();
    }
};

} // namespace

bool gerarMunicipioSintetico(const QSqlDatabase &banco, double escala, int semente, QString *erro,
                             const std::function<void(const QString &)> &progresso)
{
    Gerador g;
    // QSqlDatabase is a handle, so this is the caller's own connection, and the commits and
    // rollbacks here act on it.
    g.db = banco;
    g.escala = escala;
    g.semente = semente;
    g.progresso = progresso;
    const bool ok = g.db.transaction() && g.gerar();
    // The connection's error is read before the rollback, which could replace it. erro may be
    // null, and it is left untouched on success.
    if (!ok) {
        if (g.erro.isEmpty())
            g.erro = g.db.lastError().text();
        g.db.rollback();
        if (erro)
            *erro = g.erro;
    }
    return ok;
}
