/*
 * Turns a constant description of an output file into its layout and into the code that fills it.
 * declarar derives the field list from the description; gerar hands the engine the query and the
 * function built by registroDaLinha, which for a row lets the generator add worked-out values,
 * appends a record and formats it field by field. Layout and records come from the same
 * description, so a field's width decides both its declared type and how its value is stored.
 */
#include "CodigosPrevidencia.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "TabelaMemoria.h"

namespace CodigosPrevidencia
{

namespace
{

QString texto(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// Whether the field stays null for the current row and the record being filled.
bool fica(const Vazio &v, const TabelaMemoria &linha, const TabelaMemoria &registro, int r)
{
    // A named column takes precedence: when coluna is set, campo is not looked at.
    if (v.coluna)
        return linha.texto(texto(v.coluna)) == texto(v.valor);
    if (v.campo)
        return registro.texto(r, texto(v.campo)) == texto(v.valor);
    return false;
}

} // namespace

QString formatar(const MotorGeracao &m, Marca marca, const QString &valor, int n)
{
    switch (marca) {
    case Marca::S:
        return m.Ret(QStringLiteral("S"), valor, n);
    case Marca::I:
        return m.Ret(QStringLiteral("I"), valor, 0);
    case Marca::V:
        return m.Ret(QStringLiteral("V"), valor, 2);
    case Marca::D:
        return m.Ret(QStringLiteral("D"), valor, 10);
    case Marca::VNA:
        return m.Ret(QStringLiteral("VNA"), valor, n);
    }
    return {};
}

void declarar(TDMAplic2017 &dados, const ArquivoPrevidencia &arquivo)
{
    QList<DefCampo> campos;
    for (const Campo &f : arquivo.campos)
        campos << (f.largura > 0 ? campoTexto(texto(f.nome), f.largura) : campoInteiro(texto(f.nome)));
    dados.definirCampos(texto(arquivo.layout), campos);
}

RegistroDaLinha registroDaLinha(const ArquivoPrevidencia &arquivo, const AntesDoRegistro &antes)
{
    // The description is held by reference and must outlive the returned function, while antes is
    // copied into it.
    return [&arquivo, antes](LinhaArquivo &l) {
        MotorGeracao &m = l.motor();
        const TabelaMemoria &g = l.consulta();
        const TabelaMemoria &t = l.registros();
        const QString resolver = texto(arquivo.resolver);
        Calculados calculados;
        if (antes)
            antes(m, calculados);
        // The record is appended before the fields are walked because fica may read it: a campo
        // test can rely just on fields listed earlier in the description.
        const int r = l.acrescentar();
        for (const Campo &f : arquivo.campos) {
            if (fica(f.vazio, g, t, r))
                continue;
            const QString coluna = texto(f.coluna);
            const auto calculado = calculados.constFind(coluna);
            // A worked-out value hides a query column of the same name; both go through the same
            // formatting.
            const QString valor =
                formatar(m, f.marca, calculado != calculados.cend() ? *calculado : g.texto(coluna), f.n);
            const QString nome = texto(f.nome);
            if (f.largura > 0)
                l.definir(nome, valor);
            else if (const std::optional<qlonglong> n = m.inteiroOuErro(valor, nome, resolver))
                l.definir(nome, *n);
        }
    };
}

void gerar(ContextoGeracao &c, const ArquivoPrevidencia &arquivo, const ConsultaArquivo &consulta,
           const AntesDoRegistro &antes)
{
    c.motor().gerarArquivo({texto(arquivo.arquivo), texto(arquivo.layout)}, consulta,
                           registroDaLinha(arquivo, antes));
}

void gerar(ContextoGeracao &c, const ArquivoPrevidencia &arquivo, const FragmentoSQL &consulta,
           const AntesDoRegistro &antes)
{
    gerar(
        c, arquivo, [&consulta] { return consulta; }, antes);
}

QVariantList entidadeAnoMes(const ContextoGeracao &c)
{
    return {c.parametros().entidade(), c.parametros().ano(), c.parametros().mes()};
}

} // namespace CodigosPrevidencia
