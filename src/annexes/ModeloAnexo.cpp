/*
 * Builds the printable description of an annex from its definition and the launcher's choices.
 * preparar is the full path: it re-reads CADCLI for the exercise, works out the period, reads the
 * rows, gathers the entity's header data, logo and signature blocks, and passes all of it to
 * montar. montar touches no database; it turns rows into columns, group bands, running totals and
 * closing lines, with the formatting helpers producing the text of the cells. The period's query
 * helpers return text and bound values together, so that an annex can join them without losing the
 * match between them. RegistroAnexos holds the definitions by form class.
 */
#include "ModeloAnexo.h"

#include "AvisoAplicacao.h"
#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "ProvedorDados.h"

#include <QLocale>

QDate PeriodoAnexo::fimMes() const
{
    // PegaDia supplies the last day as text; when it gives none, the caller gets a null QDate to
    // test with isValid().
    const int m = mes.toInt();
    const int a = ano.toInt();
    const QString dia = PegaDia(mes, ano);
    return dia.isEmpty() ? QDate() : QDate(a, m, dia.toInt());
}

QString PeriodoAnexo::dataFimMes(QChar separador) const
{
    return PegaDia(mes, ano) + separador + mes + separador + ano;
}

QString PeriodoAnexo::mesAno() const
{
    return QStringLiteral("Mês/Ano: ") + mes + QLatin1Char('/') + ano;
}

// The column name enters the text at both %1 marks, while the month is bound as a number ("01"
// becomes 1). The year comes from CADCLI inside the statement, not from ano, so only one value
// goes with this piece.
ConsultaAnexo PeriodoAnexo::doMesEExercicio(const QString &coluna) const
{
    return {QStringLiteral(" AND EXTRACT(MONTH FROM %1) = ? AND EXTRACT(YEAR FROM %1) = "
                           "(SELECT CADCLI.MEXER FROM CADCLI) ")
                .arg(coluna),
            {mes.toInt()}};
}

ConsultaAnexo PeriodoAnexo::filtroEntidade(const QString &coluna) const
{
    // An empty piece has no text and no values, so joining it with += leaves the statement and its
    // parameter count unchanged.
    if (empresa == 0)
        return {};
    return {QStringLiteral(" AND ") + coluna + QStringLiteral(" = ? "), {empresa}};
}

PeriodoAnexo ModeloAnexo::periodo(const EscolhaAnexo &escolha, const QString &ano)
{
    PeriodoAnexo p;
    p.empresa = AssinaturasRelatorio::normalizarCodigo(escolha.CodEMP).toInt();
    // The first two characters are enough for both "01" and a full choice such as "01 - JANEIRO".
    p.mes = escolha.MesATU.left(2);
    p.ano = ano;
    p.somenteAnaliticas = escolha.somenteAnaliticas;
    return p;
}

QString ModeloAnexo::formatarValor(const Decimal &valor)
{
    QString s = valor.paraTexto(2, QLatin1Char(','));
    // The sign is set aside while grouping: in "-123,45" the comma is at 4, so the loop would
    // start at 1 and give "-.123,45".
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo)
        s.remove(0, 1);
    // Points go in from right to left, so an insertion never shifts a position still to be
    // visited. For "1234567,89" the comma is at 7: i = 4 gives "1234.567,89", then i = 1 gives
    // "1.234.567,89". Stopping at i > 0 avoids a leading point.
    for (int i = int(s.indexOf(QLatin1Char(','))) - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + s : s;
}

QString ModeloAnexo::formatar(const QVariant &valor, FormatoColuna formato)
{
    // A null prints as zero in Valor ("0,00") and ValorCifrao ("$0,00") and as blank in the other
    // formats, which is the one difference between ValorVazio and Valor. Past this point, a value
    // that cannot be read in the column's format prints as its own text instead of being dropped.
    if (valor.isNull())
        return formato == FormatoColuna::Valor || formato == FormatoColuna::ValorCifrao
                   ? formatar(QStringLiteral("0"), formato)
                   : QString();
    switch (formato) {
    case FormatoColuna::Valor:
    case FormatoColuna::ValorVazio: {
        const auto d = Decimal::lerTexto(valor.toString());
        return d ? formatarValor(*d) : valor.toString();
    }
    case FormatoColuna::ValorCifrao: {
        const auto d = Decimal::lerTexto(valor.toString());
        if (!d)
            return valor.toString();
        // The amount is negated before formatting so that the minus stands before the dollar sign:
        // -0.5 gives "-$0,50", not "$-0,50".
        return d->ehNegativo() ? QStringLiteral("-$") + formatarValor(-*d)
                               : QStringLiteral("$") + formatarValor(*d);
    }
    case FormatoColuna::Numero6: {
        const auto d = Decimal::lerTexto(valor.toString());
        // Rounds to a whole number, halves away from zero, then pads: 42 gives "000042". Six is a
        // minimum width, so a longer number prints whole.
        return d ? QStringLiteral("%1").arg(
                       d->arredondado(0, Decimal::Arredondamento::MetadeLongeDoZero).parteInteira(), 6, 10,
                       QLatin1Char('0'))
                 : valor.toString();
    }
    case FormatoColuna::Data: {
        const QDate d = valor.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : valor.toString();
    }
    case FormatoColuna::Quantidade: {
        const auto d = Decimal::lerTexto(valor.toString());
        return d ? d->paraTextoCurto(QLatin1Char(',')) : valor.toString().trimmed();
    }
    case FormatoColuna::Inteiro:
    case FormatoColuna::Texto:
        break;
    }
    return valor.toString().trimmed();
}

QString ModeloAnexo::celula(const ColunaAnexo &coluna, const TabelaMemoria &linhas, int linha)
{
    const auto valor = [&](const QString &campo) {
        // A field that the rows do not have is treated as null, so it prints as zero or blank by
        // the column's format instead of failing.
        const int i = linhas.indiceCampo(campo);
        return formatar(i < 0 ? QVariant() : linhas.valor(linha, i), coluna.formato);
    };
    QString s = valor(coluna.campo);
    if (!coluna.campoFim.isEmpty())
        s += coluna.ligacao + valor(coluna.campoFim);
    return s;
}

QString ModeloAnexo::dataPorExtenso(const QDate &data)
{
    // The locale is fixed so that the month's name is in Portuguese whatever the machine's
    // settings.
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 de %2 de %3.")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(ptBr.monthName(data.month(), QLocale::LongFormat))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

// Works in one pass over the rows: each row opens a group band if needed, becomes a line or a
// card, and feeds the totals. The general total, date and signatures come after the loop because
// they depend on all the rows.
DescricaoRelatorio ModeloAnexo::montar(const DefinicaoAnexo &anexo, const TabelaMemoria &linhas,
                                       const ContextoAnexo &contexto)
{
    // An annex with its own builder skips everything below, completar included.
    if (anexo.montar)
        return anexo.montar(linhas, contexto);
    DescricaoRelatorio d;
    d.orientacao = QPageLayout::Landscape;
    d.margensMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    d.titulo = QStringLiteral("ANEXO ") + anexo.numero + QLatin1Char('\n') + contexto.nomeEntidade;
    d.pontosTitulo = 12;
    d.subtitulo = {anexo.subtitulo, contexto.periodo.mesAno()};
    d.pontosSubtitulo = 10;
    d.subtituloNegrito = true;
    d.rotuloPagina.clear();
    d.formatoPaginaRodape = QStringLiteral("Página %1 de %2");
    d.rodape = {contexto.impressao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))};
    d.paginacaoNoCabecalho = anexo.paginacaoNoCabecalho;
    d.zoomPrevia = anexo.zoom;

    QList<int> campos;
    for (const ColunaAnexo &c : anexo.colunas) {
        const bool numero = c.formato == FormatoColuna::Valor || c.formato == FormatoColuna::Inteiro ||
                            c.formato == FormatoColuna::Quantidade ||
                            c.formato == FormatoColuna::ValorVazio || c.formato == FormatoColuna::ValorCifrao;
        if (!anexo.fichas)
            d.colunas.append({c.titulo, c.largura, numero ? Alinhamento::Direita : Alinhamento::Esquerda});
        // Field positions are looked up once for the totals; -1 marks a field that the rows lack,
        // and such a column adds nothing.
        campos.append(linhas.indiceCampo(c.campo));
    }
    if (!anexo.fichas)
        d.faixas = anexo.faixas;

    // Totals of the whole report and of the current group band, per column.
    QList<Decimal> totais(anexo.colunas.size());
    QList<Decimal> parciais(anexo.colunas.size());
    bool somou = false;
    // somou is captured by reference, so each call sees whether a row has been added by then; with
    // brancoSemLinhas the total cells stay blank until that happens. The label takes the first
    // cell only when that column has no total of its own to show.
    const auto linhaDeTotais = [&](const QList<Decimal> &valores, const QString &rotulo) {
        QStringList l;
        for (int c = 0; c < anexo.colunas.size(); ++c)
            l.append(anexo.colunas[c].total && (somou || !anexo.totais.brancoSemLinhas)
                         ? formatar(valores[c].paraTexto(2), anexo.colunas[c].formato)
                         : QString());
        if (!l.isEmpty() && !anexo.colunas.first().total)
            l[0] = rotulo;
        return l;
    };
    const bool temTotal =
        std::any_of(anexo.colunas.begin(), anexo.colunas.end(), [](const ColunaAnexo &c) { return c.total; });
    const bool somaPorPagina = temTotal && contexto.subTotais && !anexo.totais.rotuloPagina.isEmpty();
    const int campoGrupo = anexo.grupo.campo.isEmpty() ? -1 : linhas.indiceCampo(anexo.grupo.campo);
    // Writes the subtotal into the last band, so it must run before the next band is appended. The
    // partial sums restart on each call, even when the annex prints no subtotal.
    const auto fecharGrupo = [&]() {
        if (campoGrupo >= 0 && anexo.grupo.subtotal && temTotal && !d.grupos.isEmpty())
            d.grupos.last().total = linhaDeTotais(parciais, QStringLiteral("SUBTOTAL"));
        parciais = QList<Decimal>(anexo.colunas.size());
    };

    QString grupoAtual;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QString valorGrupo = campoGrupo < 0 ? QString() : linhas.texto(i, campoGrupo).trimmed();
        // A band opens on a change from the previous row, not per distinct value: A, A, B, A gives
        // three bands, so the query must order its rows by the group field. Without a group field
        // the value stays empty and one band takes all the rows.
        if (d.grupos.isEmpty() || valorGrupo != grupoAtual) {
            if (!d.grupos.isEmpty())
                fecharGrupo();
            d.grupos.append(GrupoRelatorio());
            if (campoGrupo >= 0)
                d.grupos.last().titulo = anexo.grupo.rotulo + valorGrupo;
            grupoAtual = valorGrupo;
        }
        // A row that somar refuses is still printed; it only stays out of the totals.
        const bool somar = !anexo.totais.somar || anexo.totais.somar(linhas, i);
        somou = somou || somar;
        QStringList celulas;
        for (int c = 0; c < anexo.colunas.size(); ++c) {
            celulas.append(celula(anexo.colunas[c], linhas, i));
            // Totals add the raw field, not the formatted cell, whose thousands points and dollar
            // sign belong to the printed text. Nulls and unreadable values are skipped.
            const QVariant v = campos[c] < 0 ? QVariant() : linhas.valor(i, campos[c]);
            if (somar && anexo.colunas[c].total && !v.isNull())
                if (const auto x = Decimal::lerTexto(v.toString())) {
                    totais[c] += *x;
                    parciais[c] += *x;
                }
        }
        GrupoRelatorio &g = d.grupos.last();
        if (anexo.fichas) {
            DetalheRelatorio ficha;
            ficha.quadro = true;
            for (int c = 0; c < anexo.colunas.size(); ++c)
                ficha.memos.append({anexo.colunas[c].titulo, celulas[c]});
            g.detalhes.append(ficha);
        } else {
            g.linhas.append(celulas);
            // Keeps one running total line per row, in step with g.linhas and including the row
            // itself: 10, 20 and 5 give 10, 30 and 35. They run on across group bands because they
            // use totais, not parciais.
            if (somaPorPagina)
                g.acumulados.append(linhaDeTotais(totais, anexo.totais.rotuloPagina));
        }
    }
    if (d.grupos.isEmpty())
        d.grupos.append(GrupoRelatorio()); // a month without rows still prints its bands
    else
        fecharGrupo();
    if (temTotal) {
        d.totalGeral = linhaDeTotais(totais, anexo.totais.rotulo);
        d.regraAntesTotalGeral = anexo.totais.regra;
    }
    d.fechamento = {dataPorExtenso(contexto.impressao.date())};
    d.assinaturas = contexto.assinaturas;
    // Runs last so that the annex can change or extend the finished bands, totals and signatures.
    if (anexo.completar)
        anexo.completar(d, linhas, contexto.periodo);
    return d;
}

DescricaoRelatorio ModeloAnexo::preparar(const DefinicaoAnexo &anexo, const EscolhaAnexo &escolha, TDM &dm,
                                         const std::optional<RegistroAssinatura> &assinaturas,
                                         const QDateTime &impressao)
{
    // CADCLI is re-read first because its exercise goes into the period, which the checks and
    // queries below use. With no CADCLI row the exercise is left empty.
    dm.CdsCliente.reabrir();
    const TabelaMemoria &cadcli = dm.CdsCliente.tabela();
    const QString ano = cadcli.vazia() ? QString() : cadcli.texto(0, QStringLiteral("MEXER")).trimmed();

    ContextoAnexo c;
    c.periodo = periodo(escolha, ano);
    c.impressao = impressao;
    c.subTotais = escolha.subTotais;
    // Refuses before the annex's rows are read, since a single entity has no valid print here.
    if (!anexo.somenteConsolidado.isEmpty() && c.periodo.empresa != 0)
        throw AvisoAplicacao(anexo.somenteConsolidado);
    TabelaMemoria linhas;
    // A reading function takes precedence over consulta; registrar guarantees that a registered
    // annex has at least one of the two.
    if (anexo.ler) {
        linhas = anexo.ler(dm.Conexao(), c.periodo);
    } else {
        const ConsultaAnexo q = anexo.consulta(c.periodo);
        linhas = ProvedorDados::consultar(dm.Conexao(), q.texto, q.parametros);
    }
    if (!cadcli.vazia())
        c.cidade = cadcli.texto(0, QStringLiteral("CID")).trimmed();

    dm.Retorna_Entidade(c.periodo.empresa);
    if (!dm.Cabecalho.vazia()) {
        c.nomeEntidade = dm.Cabecalho.texto(0, QStringLiteral("NOME_ENTIDADE"));
        c.enderecoEntidade = dm.Cabecalho.texto(0, QStringLiteral("ENDERECO_ENTIDADE"));
        c.cnpjEntidade = dm.Cabecalho.texto(0, QStringLiteral("CNPJ_ENTIDADE"));
    }
    if (anexo.logo) {
        dm.CdsLogo.reabrir();
        const TabelaMemoria &logo = dm.CdsLogo.tabela();
        // A picture that does not load leaves the header without it.
        if (!logo.vazia() && logo.indiceCampo(QStringLiteral("LOGO")) >= 0)
            c.logo.loadFromData(logo.valor(0, logo.indiceCampo(QStringLiteral("LOGO"))).toByteArray());
    }

    // Three blocks are appended in the order left, centre, right, even when hidden, so a block's
    // position always tells its place. A block shows only when its flag is ticked and a signatory
    // record exists; the record's own mostrar is overwritten.
    const bool mostrar[3] = {escolha.RegiaoESQ, escolha.RegiaoCEN, escolha.RegiaoDIR};
    for (int i = 0; i < 3; ++i) {
        BlocoAssinatura b;
        if (assinaturas)
            b = assinaturas->blocos[size_t(i)].bloco;
        b.mostrar = mostrar[i] && assinaturas.has_value();
        c.assinaturas.append(b);
    }
    return montar(anexo, linhas, c);
}

DefinicaoAnexo definicaoAnexo(const char *classe, const char *numero, const char *subtitulo)
{
    DefinicaoAnexo a;
    a.classe = QString::fromUtf8(classe);
    a.numero = QString::fromUtf8(numero);
    a.subtitulo = QString::fromUtf8(subtitulo);
    return a;
}

ColunaAnexo colunaAnexo(const char *titulo, const char *campo, int largura, FormatoColuna formato, bool total)
{
    // The braces follow the member order of ColunaAnexo, where the format comes before the width,
    // unlike the parameters.
    return {QString::fromUtf8(titulo), QString::fromUtf8(campo), formato, largura, total};
}

void RegistroAnexos::registrar(DefinicaoAnexo anexo)
{
    if (anexo.classe.isEmpty() || !(anexo.consulta || anexo.ler) || m_anexos.contains(anexo.classe))
        throw ErroAplicacao(QStringLiteral("Anexo registrado sem consulta ou repetido: ") + anexo.classe);
    // The key is copied first because moving anexo into the table would otherwise empty the text
    // used as key.
    const QString classe = anexo.classe;
    m_anexos.insert(classe, std::move(anexo));
}

// Returns nullptr for an unknown class. The pointer leads into the hash, so it must not be kept
// across a later registrar, which can move the entries.
const DefinicaoAnexo *RegistroAnexos::definicao(const QString &classe) const
{
    const auto it = m_anexos.constFind(classe);
    return it == m_anexos.cend() ? nullptr : &it.value();
}
