-- Movimento do diário somado por período e conta para o cálculo do balancete (aplic/accounting_revenue,
-- UCalculaBalanco): o arquivo de saldos das contas calcula um a um os períodos de 0 até o mês anterior ao
-- da carga e, em vez de cada período procurar as suas linhas no diário, lê o diário uma vez e guarda aqui
-- as somas de cada período. Tabela temporária da conexão: as linhas somem com ela e o programa as apaga
-- ao terminar o cálculo.

CREATE GLOBAL TEMPORARY TABLE TCEMT_BALANCETE_MOVIMENTO (
    PERIODO              INTEGER NOT NULL,
    UG                   INTEGER,
    BALCO                VARCHAR(20),
    CREDI                NUMERIC(18,2),
    DEBIT                NUMERIC(18,2)
) ON COMMIT PRESERVE ROWS;

CREATE INDEX IDX_TCEMT_BALANCETE_MOV_PERIODO ON TCEMT_BALANCETE_MOVIMENTO (PERIODO, UG);
