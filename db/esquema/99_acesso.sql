-- Acesso do usuário do sistema às tabelas do exercício.
-- O banco é criado pelo SYSDBA, mas o programa entra com o usuário da configuração ([VORN] USUARIO_BD,
-- "JAXSFKD5" por padrão); no modo embutido a senha não é conferida, os privilégios SQL sim. Por isso toda
-- tabela, visão, procedimento e gerador criado pelos arquivos anteriores fica liberado a todos os usuários.
-- Deve ser o último arquivo do esquema.

SET TERM ^ ;

EXECUTE BLOCK AS
    DECLARE VARIABLE NOME VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT ALL ON "' || NOME || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || NOME || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :NOME DO
        EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || NOME || '" TO PUBLIC';
END^

SET TERM ; ^
