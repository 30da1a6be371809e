#pragma once

#include <QString>

// The options of one load, built whole by the driver that asks for it and then only read: the choices of
// the generator form (or the headless run's fixed ones), the per-entity layout options of the
// installation, the program's exercise year and the reference folder. The defaults are the form's.
struct OpcoesCarga {
    bool CkReg = false;                // "Gerar Arquivos sem Registros"
    bool CheckAssinatura = true;       // "Gerar Assinatura Digital no Final da Geração"
    bool CheckData31 = true;           // "Gerar Datas do Lançto. do Diario p/ o Final do Periodo"
    bool CheckFazComErros = false;     // "Fazer XMLs mesmo com Erros ? "
    bool CheckFonteRecurso = true;     // "Validar Fonte de Recurso? "
    bool CheckIgnoraRecDes = true;     // "Ignorar Verificação Receita x Despesa"
    bool CheckDemonstraTotais = false; // "Visualizar totalizações durante a geração"
    bool CheckBoxXML = true;           // "Marcar/Desmarcar Todos."

    // ---- per-entity layout options ("S" or "N") ----------------------------------------------------
    QString CkTratarEmpenhoGlobal = QStringLiteral("N");
    QString CkZeroADireitaNaUnidade = QStringLiteral("N");
    QString CkZeroADireitaNoProjetoAtividade = QStringLiteral("N");
    QString CkZeroAEsquerdaNaContaBancaria = QStringLiteral("N");
    QString CkNumeroBemMovelDiferenciado = QStringLiteral("N");
    QString CkAutorizacaoDaLiquidacaoPorPeriodo = QStringLiteral("N");
    QString CkOrcamentoPorModalidadeDeAplicacao = QStringLiteral("N");
    QString CkNumeroAditivoDiferenciado = QStringLiteral("N");
    // Not one of the eight options: CFPESSUG_Codigo of DIARIA.XML (the law that created the servant's
    // position) zero-padded to 10 digits, for the client installations that ask for it. Off by default.
    QString CkZeroAEsquerdaNaLeiDoCargo = QStringLiteral("N");

    QString AnoAtu;    // exercise year of the program (the year an amendment without one takes)
    QString PathAplic; // reference folder, ending in "\"
};
