-- Instalação do cliente e controle da estrutura do banco do exercício.
-- Lido pelo módulo de dados (frame/BaseDados, TDM): CADCLI na abertura do programa e nos relatórios,
-- VERSAO no teste da versão do TOLVEX, LOGO no cabeçalho dos relatórios, CONFIG_VORN e CADCLI (bloqueio)
-- no tratamento de erros, PR_SEQGERENCIA na configuração geral e nos geradores de documentos.

-- Uma linha: a instalação (cliente) e o exercício do banco.
CREATE TABLE CADCLI (
    CGC                  VARCHAR(18) NOT NULL,
    CLNT1                VARCHAR(35),
    ENDERE               VARCHAR(30),
    CID                  VARCHAR(50),
    UF                   CHAR(2),
    MEXER                VARCHAR(4) NOT NULL,
    EMPRESA              INTEGER NOT NULL,
    TCEMT_NIVELDETALHA   VARCHAR(1),
    TCEMT_CONTA          VARCHAR(1),
    TCEMT_NUMLIC         VARCHAR(1),
    BLOQBANCO            VARCHAR(1) DEFAULT 'N',
    BLOQNOME             VARCHAR(50),
    BLOQMSG              VARCHAR(255),
    CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

-- Número do último script de estrutura aplicado pelo atualizador do TOLVEX.
CREATE TABLE VERSAO (
    NROSCRIPT            INTEGER NOT NULL,
    DATAATUALIZACAO      DATE,
    CONSTRAINT PK_VERSAO PRIMARY KEY (NROSCRIPT)
);

-- Logotipo do cliente impresso no cabeçalho dos relatórios.
CREATE TABLE LOGO (
    CODIGO               SMALLINT DEFAULT 1 NOT NULL,
    LOGO                 BLOB SUB_TYPE 0,
    CONSTRAINT PK_LOGO PRIMARY KEY (CODIGO)
);

-- Parâmetros dos módulos do sistema contábil.
CREATE TABLE CONFIG_VORN (
    MODULO               VARCHAR(30) NOT NULL,
    PARAMETRO            VARCHAR(60) NOT NULL,
    VALOR                VARCHAR(255),
    CONSTRAINT PK_CONFIG_VORN PRIMARY KEY (MODULO, PARAMETRO)
);

-- Contadores de sequência dos documentos exportados; IDPESSOA guarda o dia (ou 1) da data de referência.
CREATE TABLE PR_SEQGERENCIA (
    IDPESSOA             INTEGER NOT NULL,
    ANO                  VARCHAR(4) NOT NULL,
    TABELA               VARCHAR(60) NOT NULL,
    MES                  VARCHAR(2) NOT NULL,
    ULTSEQ               INTEGER DEFAULT 0,
    CONSTRAINT PK_PR_SEQGERENCIA PRIMARY KEY (IDPESSOA, ANO, TABELA, MES)
);
