#include "RemessaLote.h"

#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDate>
#include <QFile>

ArgumentosRemessaLote lerArgumentosRemessaLote(const QStringList &argumentos, const QString &anoPadrao)
{
    ArgumentosRemessaLote r;
    ParametrosLote &p = r.parametros;
    p.ano = anoPadrao;
    QString mes;
    QString carga;
    QStringList dadas;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == QLatin1String("--ajuda") || a == QLatin1String("--help") || a == QLatin1String("-h")) {
            r.ajuda = true;
            return r;
        }
        const bool comValor = a == QLatin1String("--carga") || a == QLatin1String("--entidade") ||
                              a == QLatin1String("--mes") || a == QLatin1String("--data") ||
                              a == QLatin1String("--ano") || a == QLatin1String("--saida") ||
                              a == QLatin1String("--arquivos");
        if (!comValor) {
            r.erro = QStringLiteral("Opção desconhecida: %1").arg(a);
            return r;
        }
        if (i + 1 >= argumentos.size()) {
            r.erro = QStringLiteral("Falta o valor de %1.").arg(a);
            return r;
        }
        // Which of two values the run would take is not for the reader of a script to guess.
        if (dadas.contains(a)) {
            r.erro = QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(a);
            return r;
        }
        dadas.append(a);
        const QString v = argumentos.at(++i).trimmed();
        if (a == QLatin1String("--carga"))
            carga = v;
        else if (a == QLatin1String("--entidade"))
            p.entidade = v;
        else if (a == QLatin1String("--mes"))
            mes = v;
        else if (a == QLatin1String("--data"))
            p.dataTempestivo = v;
        else if (a == QLatin1String("--ano"))
            p.ano = v;
        else if (a == QLatin1String("--saida"))
            p.pastaXml = v;
        else
            for (const QString &arq : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
                p.arquivos.append(arq.trimmed());
    }

    bool ok = false;
    p.tipoCarga = carga.toInt(&ok);
    if (!ok || (p.tipoCarga != PecasPlanejamento && p.tipoCarga != CargaInicial &&
                p.tipoCarga != CargaMensal && p.tipoCarga != CargaEnvioImediato)) {
        r.erro = QStringLiteral("Informe --carga 0, 1, 2 ou 8.");
        return r;
    }
    bool okAno = false;
    const int ano = p.ano.toInt(&okAno);
    if (!okAno || ano < 1900 || ano > 9999 || p.ano.size() != 4) {
        r.erro = QStringLiteral("Ano inválido: \"%1\".").arg(p.ano);
        return r;
    }
    if (!p.entidade.isEmpty()) {
        bool okEnt = false;
        p.entidade.toInt(&okEnt);
        if (!okEnt) {
            r.erro = QStringLiteral("Entidade inválida: \"%1\".").arg(p.entidade);
            return r;
        }
    }
    if (p.pastaXml.isEmpty()) {
        r.erro = QStringLiteral("Informe a pasta de saída (--saida).");
        return r;
    }
    switch (p.tipoCarga) {
    case CargaMensal: {
        const int m = mes.toInt(&ok);
        if (!ok || m < 1 || m > 12) {
            r.erro = QStringLiteral("Informe o mês da carga mensal (--mes 01 a 12).");
            return r;
        }
        p.mes = STRZERO(QString::number(m), 2);
        p.dia = PegaDia(p.mes, p.ano);
        break;
    }
    case CargaEnvioImediato: {
        const QDate d = QDate::fromString(p.dataTempestivo, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            r.erro = QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
            return r;
        }
        p.mes = d.toString(QStringLiteral("MM"));
        break;
    }
    default:
        p.mes = dadosTipoCarga(p.tipoCarga).mes;
        p.dia = dadosTipoCarga(p.tipoCarga).dia;
    }
    return r;
}

QString usoRemessaLote()
{
    return QStringLiteral(
        "uso: remessa-lote --carga N --entidade E (--mes MM | --data DD/MM/AAAA) [--ano AAAA] --saida PASTA\n"
        "                  [--arquivos A,B,...]\n"
        "  --carga     0 peças de planejamento, 1 carga inicial, 2 carga mensal, 8 envio imediato\n"
        "  --arquivos  nomes sem .XML; sem a opção, todos os arquivos da carga\n");
}

QString textoParaConsole(const QString &texto)
{
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

void verificarEntidadeEAno(const ParametrosLote &parametros, TDM &dm)
{
    bool ok = false;
    const int entidade = parametros.entidade.trimmed().toInt(&ok);
    if (ok && entidade != 0 &&
        ProvedorDados::consultar(
            dm.Conexao(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade})
            .vazia())
        throw ErroAplicacao(QStringLiteral("Entidade %1 não cadastrada.").arg(entidade));

    const TabelaMemoria cliente =
        ProvedorDados::consultar(dm.Conexao(), QStringLiteral("SELECT MEXER FROM CADCLI"), {});
    const QString exercicio = cliente.vazia() ? QString() : cliente.texto(0, 0).trimmed();
    if (exercicio != parametros.ano.trimmed())
        throw ErroAplicacao(QStringLiteral("A carga pedida é do ano %1, mas o banco de dados aberto é do "
                                           "exercício %2. Gere a carga de %1 no banco desse exercício.")
                                .arg(parametros.ano.trimmed(),
                                     exercicio.isEmpty() ? QStringLiteral("(não informado)") : exercicio));
}

int executarRemessaLote(const ParametrosLote &parametros, TDM &dm, TDMAplic2017 &dados,
                        RegistroGeradores &registro, QTextStream &saida)
{
    try {
        verificarEntidadeEAno(parametros, dm);
        const TabelaMemoria pacote = TdmArqs::montarPacote(parametros, registro);
        TdmArqs modulo(dm, dados, registro);
        modulo.Gera_arquivos(pacote);

        const QString pasta = SistemaArquivos::caminhoReal(pacote.texto(0, QStringLiteral("PATHXML")));
        saida << "Pasta: " << pasta << "\n";
        saida << "Arquivos gravados (" << modulo.arquivosGerados().size() << "):\n";
        for (const QString &a : modulo.arquivosGerados())
            saida << "  " << a << "\n";
        saida << "HASH_ARQUIVOS_XMLS.TXT:\n";
        QFile hash(SistemaArquivos::caminhoReal(pacote.texto(0, QStringLiteral("PATHXML")) +
                                                QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        if (hash.open(QIODevice::ReadOnly))
            for (const QByteArray &l : hash.readAll().split('\n'))
                if (!l.trimmed().isEmpty())
                    saida << "  " << QString::fromLatin1(l.trimmed()) << "\n";
        const TabelaMemoria &log = modulo.CdsLog;
        saida << "Log (" << log.quantidade() << " ocorrências, " << modulo.contexto().ErrosGeral
              << " erros):\n";
        for (int r = 0; r < log.quantidade(); ++r)
            saida << "  [" << log.texto(r, QStringLiteral("tipo")) << "] "
                  << log.texto(r, QStringLiteral("Arquivo")) << " " << log.texto(r, QStringLiteral("erro"))
                  << " linha " << log.texto(r, QStringLiteral("linha")) << ": "
                  << textoParaConsole(log.texto(r, QStringLiteral("problema"))) << " => "
                  << textoParaConsole(log.texto(r, QStringLiteral("solucao"))) << "\n";
        saida.flush();
        return 0;
    } catch (const ErroAplicacao &e) {
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(e.mensagem()) << "\n";
    } catch (const ErroBanco &e) {
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(e.mensagem()) << "\n";
    } catch (const std::exception &e) {
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(QString::fromStdString(e.what()))
              << "\n";
    }
    saida.flush();
    return 1;
}
