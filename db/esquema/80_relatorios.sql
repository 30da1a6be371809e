-- Variantes guardadas do desenho dos relatórios: uma linha por desenho, do formulário e do relatório que
-- o imprimem; PADRAO 'S' marca o desenho que o relatório usa no lugar do seu próprio.
-- Lido pelo módulo de relatórios (annexes/UdmRelatorios, TdmRelatorios).

CREATE TABLE RB_RELATORIOS (
    PASTA                INTEGER NOT NULL,
    CODIGO               INTEGER NOT NULL,
    NOME                 VARCHAR(60) NOT NULL,
    TAMANHO              INTEGER,
    TIPO                 INTEGER NOT NULL,
    MODIFICADO           DOUBLE PRECISION NOT NULL,
    EXCLUIDO             DOUBLE PRECISION,
    LAYOUT               BLOB SUB_TYPE 0,
    FORMULARIO           VARCHAR(100),
    PADRAO               VARCHAR(1),
    COMPONENTE           VARCHAR(100),
    CHAVE_VANTREL        INTEGER,
    CONSTRAINT PK_RB_RELATORIOS PRIMARY KEY (CODIGO)
);

SET TERM ^ ;

-- Uma linha nova chega com CODIGO 0 e recebe o próximo valor livre do gerador.
CREATE GENERATOR GEN_RB_RELATORIOS^
CREATE TRIGGER TBI_RB_RELATORIOS FOR RB_RELATORIOS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    BEGIN
        NEW.CODIGO = GEN_ID(GEN_RB_RELATORIOS, 1);
        WHILE (EXISTS(SELECT 1 FROM RB_RELATORIOS WHERE CODIGO = NEW.CODIGO)) DO
            NEW.CODIGO = GEN_ID(GEN_RB_RELATORIOS, 1);
    END
END^

SET TERM ; ^
