-- Tabela de receitas do sistema contábil.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: VerificaNivelCODRE no início do programa, que grava
-- N1..N8) e pelos geradores de receita do APLIC (aplic/engine e grupos).

-- CODRE: código da receita em grupos de 4, 2, 2 e 2 dígitos ("1911.99.00.00"); CODRE_ORIGEM: código de
-- origem com um grupo a mais ("1918.21.00.00.00"); N1..N8: códigos do Tribunal de cada nível da
-- especificação ("1.9.1.8.21.00.00").
CREATE TABLE RECTAB (
    CODRE                VARCHAR(16) NOT NULL,
    NOMRE                VARCHAR(200),
    TIPO                 VARCHAR(1),
    CODRENUMERO          VARCHAR(16),
    COD_TCE              VARCHAR(20),
    CODRE_ORIGEM         VARCHAR(16),
    VALIDO               VARCHAR(1) DEFAULT 'S',
    N1                   VARCHAR(16),
    N2                   VARCHAR(16),
    N3                   VARCHAR(16),
    N4                   VARCHAR(16),
    N5                   VARCHAR(16),
    N6                   VARCHAR(16),
    N7                   VARCHAR(16),
    N8                   VARCHAR(16),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

CREATE INDEX IDX_RECTAB_CODRE_ORIGEM ON RECTAB (CODRE_ORIGEM);
